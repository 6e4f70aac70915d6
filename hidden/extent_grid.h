// The grid that finds, among the waiting faces of a long list, those whose
// screen extents overlap the head's strictly: square cells over the faces'
// extents at a few levels, every face in each cell its extent covers at the
// coarsest level that keeps it within 3 x 3 cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hidden/drawing_faces.h"
#include "hidden/list_places.h"
#include "hidden/whole_search.h"

class ExtentGrid {
 public:
  // Lays out and fills the grid with every waiting face of marks, whose
  // extents are bounds (both by slot).
  void Build(const std::vector<Mark>& marks, const std::vector<FaceBounds>& bounds);
  // Holds nothing and searches nothing.
  void Clear();

  // The face of slot is entered with its current extent and version.
  void Enter(std::uint32_t slot, const std::vector<Mark>& marks,
             const std::vector<FaceBounds>& bounds);
  // The face of slot leaves: a new version makes its entries stale.
  void Leave(std::uint32_t slot, std::vector<Mark>& marks);
  // Appends to found the waiting faces whose extents overlap head's strictly
  // and whose places come after bound, in no order.
  void Find(const FaceBounds& head, std::uint64_t bound, const std::vector<Mark>& marks,
            const std::vector<FaceBounds>& bounds, std::vector<FoundFace>& found);

 private:
  using Box = FaceBounds;
  // A face in one cell, with its extent in floats rounded outward, the upper
  // bounds negated: a search tells most faces of a cell apart from the head's
  // extent without a look at the faces themselves; those that pass are told
  // exactly by their own extents.
  struct Entry {
    float bounds[4] = {0, 0, 0, 0};  // minX, minY, -maxX, -maxY
    std::uint32_t slot = 0;
    // The low bits the face's version, then firstColumn and firstRow: whether
    // the cell is in the face's first column and row of cells, since a search
    // meets the face only in the first cell that it shares with the head.
    std::uint32_t tag = 0;
  };
  static constexpr std::uint32_t versionMask = (std::uint32_t{1} << 30) - 1;
  static constexpr std::uint32_t firstColumn = std::uint32_t{1} << 30;
  static constexpr std::uint32_t firstRow = std::uint32_t{1} << 31;
  // Entries added after the grid was built, chained from their cells.
  struct Added {
    Entry entry;
    std::int32_t next = -1;
  };
  // Square cells of one size, four times those of the level below. A face
  // lies in every cell that it covers of the finest level whose cells are at
  // least half its larger side: at most three cells a row and a column.
  struct Level {
    Real cell = 0;     // viewport pixels
    Real perCell = 0;  // 1 / cell
    Real lastX = 0;    // where the last column and row of cells begin
    Real lastY = 0;
    int columns = 1;
    int rows = 1;
    std::size_t firstCell = 0;
    long live = 0;  // faces waiting in this level
  };
  // The cells that a face's extent covers in one level.
  struct CellRange {
    int c0 = 0;
    int c1 = 0;
    int r0 = 0;
    int r1 = 0;
  };

  static std::size_t Cell(const Level& level, int c, int r) {
    return level.firstCell + static_cast<std::size_t>(r) * static_cast<std::size_t>(level.columns) +
           static_cast<std::size_t>(c);
  }
  void Lay_Out(const std::vector<Box>& bounds, const std::vector<Mark>& marks);
  void Fill(const std::vector<Box>& boxes, const std::vector<Mark>& marks);
  int Level_Of(const Box& box) const;
  CellRange Cells_Of(const Level& level, const Box& box) const;
  static Entry Entry_Of(std::uint32_t slot, const Box& box, const Mark& mark);
  // The entry of a face in one of its cells.
  static Entry Placed(Entry entry, bool inFirstColumn, bool inFirstRow) {
    entry.tag |= (inFirstColumn ? firstColumn : 0) | (inFirstRow ? firstRow : 0);
    return entry;
  }
  // The head's extent as an entry's floats are compared with it: maxX, maxY,
  // -minX, -minY, rounded outward.
  using Floats = float __attribute__((vector_size(4 * sizeof(float))));
  static Floats Head_Floats(const Box& head);
  // Whether the entry's extent may overlap the head's strictly (it does
  // whenever the doubles do) and the cell is the first that they share,
  // where the face is found once. `needed` holds the first-column and
  // first-row bits the entry must have: none in the head's first cell, where
  // every face that overlaps is met.
  static bool Passes(const Entry& e, std::uint32_t needed, Floats head);
  // For an entry that passed: whether it is of a face still waiting with that
  // extent; the face is found when its extent (in bounds) overlaps the head's
  // strictly and it comes after `bound` in the list.
  static bool Meet(const Entry& e, const Box& head, std::uint64_t bound,
                   const std::vector<Mark>& marks, const std::vector<FaceBounds>& bounds,
                   std::vector<FoundFace>& found);

  std::vector<int> levelOf_;  // by slot: the level whose cells hold the face
  Real originX_ = 0;          // viewport pixels: the grid's top-left corner
  Real originY_ = 0;
  std::vector<Level> levels_;
  // Every cell holds entries_[cellBegin_[k], cellEnd_[k]) from the grid's
  // building, and a chain from addedFirst_[k] through added_ of later ones.
  std::vector<std::uint32_t> cellBegin_;
  std::vector<std::uint32_t> cellEnd_;
  std::vector<std::int32_t> addedFirst_;
  std::vector<Entry> entries_;
  std::vector<Added> added_;
  std::vector<std::uint32_t> hits_;  // a search's entries that passed in one cell
};
