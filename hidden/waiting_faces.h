// The faces of one drawing still waiting to be drawn, indexed by their screen
// extents and by their places in the face list. A comparison of the head with
// a face whose extent does not overlap the head's strictly changes nothing, so
// a scan need only visit the faces that the index finds, in list order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "hidden/faces.h"

class WaitingFaces {
 public:
  // Lists of at most this many faces are searched whole, four faces at a
  // time, which costs less than the grid's cells while the faces are few.
  static constexpr std::size_t fewFaces = 384;

  // Indexes nothing yet; list is the drawing's face list, read for its head.
  // Lists of at most `few` faces are searched whole.
  explicit WaitingFaces(const FaceList& list, std::size_t few = fewFaces)
      : list_(list), few_(few) {}

  // Indexes every face of the list. False when the list leads back to a face
  // it has already passed: a list without an end.
  bool Index_List();

  // The rest of a scan: the faces after `after` in the list whose extents
  // overlap the head's strictly, to be met in list order.
  void Find_Overlapping(const FaceEntry& head, const FaceEntry& after);
  // The face to compare next in the scan, or none.
  FaceEntry* Current() const { return found_.empty() ? nullptr : found_.back().second; }
  void Step_On() { found_.pop_back(); }

  // The face right before face in the list (face is not the head).
  FaceEntry& Before(const FaceEntry& face) const { return *slots_[face.slot].before; }

  // After Move_To_Front took face from behind prevQ to the head of the list.
  void Moved_To_Front(FaceEntry& face, FaceEntry& prevQ);
  // After a split of face, whose next face was `next` before: the face has a
  // new extent, and the piece the split linked right after it, if any, joins
  // the waiting faces. Returns that piece, or none.
  FaceEntry* Split(FaceEntry& face, const FaceEntry* next);
  // A piece linked right after the current face is met next, after the
  // current face, when its extent overlaps the head's.
  void Meet_Next(FaceEntry& piece, const FaceEntry& head);
  // Before the head is drawn and released.
  void Head_Drawn(const FaceEntry& head);

 private:
  struct Waiting {
    FaceEntry* before = nullptr;  // the face before it in the list; none at the head
    int level = 0;
  };
  // What a search asks of every face it meets, side by side for all faces,
  // the face itself with them: a face found is reached without another miss.
  struct Mark {
    std::uint64_t place = 0;    // grows along the list
    FaceEntry* face = nullptr;  // none once drawn
    std::uint32_t version = 0;  // grid entries of an older extent are stale
  };
  // The extents of four faces side by side, slots 4k to 4k + 3, in floats
  // rounded outward, the upper bounds negated: one comparison of four lanes
  // tests a bound of all four, and a face that overlaps the head strictly
  // always passes. Drawn faces and missing slots never pass.
  using Floats = float __attribute__((vector_size(4 * sizeof(float))));
  struct Quad {
    Floats minX;
    Floats minY;
    Floats negMaxX;
    Floats negMaxY;
  };
  // A screen extent, viewport pixels.
  struct Box {
    Real minX;
    Real minY;
    Real maxX;
    Real maxY;
  };
  // A face in one cell, with its extent: a search tells the faces of a cell
  // apart from the head's extent without a look at the faces themselves.
  struct Entry {
    Real minX = 0;
    Real minY = 0;
    Real maxX = 0;
    Real maxY = 0;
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
  void Add(FaceEntry& face, FaceEntry* before);
  // The whole list searched four faces at a time, without the grid.
  bool Searched_Whole() const { return !quads_.empty(); }
  void Place_In_Quad(std::uint32_t slot, const FaceEntry* face);
  void Find_In_Quads(const FaceEntry& head, std::uint64_t bound);
  void Lay_Out_Grid(const std::vector<Box>& boxes);
  void Fill_Grid(const std::vector<Box>& boxes);
  void Enter_Grid(std::uint32_t slot);
  void Leave_Grid(std::uint32_t slot);
  int Level_Of(const Box& box) const;
  CellRange Cells_Of(const Level& level, const Box& box) const;
  Entry Entry_Of(std::uint32_t slot, const Box& box) const;
  // The entry of a face in one of its cells.
  static Entry Placed(Entry entry, bool inFirstColumn, bool inFirstRow) {
    entry.tag |= (inFirstColumn ? firstColumn : 0) | (inFirstRow ? firstRow : 0);
    return entry;
  }
  // Whether the entry's extent overlaps the head's strictly and the cell is
  // the first that they share, where the face is found once.
  // `needed` holds the first-column and first-row bits the entry must have:
  // none in the head's first cell, where every face that overlaps is met.
  static bool Passes(const Entry& e, std::uint32_t needed, const Box& head);
  // For an entry that passed: whether it is of a face still waiting with that
  // extent; the face is found when it comes after `bound` in the list.
  bool Meet(const Entry& e, std::uint64_t bound);
  void Renumber();

  const FaceList& list_;
  std::size_t few_;
  std::vector<Quad> quads_;     // by slot / 4, when the list is searched whole
  std::size_t firstQuad_ = 0;   // none before it holds a waiting face
  std::vector<Waiting> slots_;  // by FaceEntry::slot
  std::vector<Mark> marks_;     // the same
  std::uint64_t gap_ = 1;       // between neighbours' places after Renumber
  Real originX_ = 0;            // viewport pixels: the grid's top-left corner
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
  std::vector<std::pair<std::uint64_t, FaceEntry*>> found_;  // places and faces, the last last
};
