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
  // Indexes nothing yet; list is the drawing's face list, read for its head.
  explicit WaitingFaces(const FaceList& list) : list_(list) {}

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
    FaceEntry* face = nullptr;    // none once drawn
    FaceEntry* before = nullptr;  // the face before it in the list; none at the head
    std::uint64_t place = 0;      // grows along the list
    std::uint32_t version = 0;    // grid entries of an older extent are stale
    int level = 0;
  };
  // One face in one grid cell; cells chain their entries.
  struct Entry {
    std::uint32_t slot = 0;
    std::uint32_t version = 0;
    std::int32_t next = -1;
  };
  // Square cells of one size. A face lies in the level whose cells are at
  // least twice its larger side, in the cell of its extent's minimum corner,
  // so that a face overlapping an extent starts at most one cell before it.
  struct Level {
    Real cell = 0;  // viewport pixels
    int columns = 1;
    int rows = 1;
    std::size_t firstCell = 0;
    long live = 0;  // faces waiting in this level
  };

  void Add(FaceEntry& face, FaceEntry* before);
  void Enter_Grid(std::uint32_t slot);
  void Leave_Grid(Waiting& w);
  void Lay_Out_Grid();
  int Level_Of(const FaceEntry& face) const;
  int Column(const Level& level, Real x) const;
  int Row(const Level& level, Real y) const;
  void Renumber();

  const FaceList& list_;
  std::vector<Waiting> slots_;  // by FaceEntry::slot
  std::uint64_t gap_ = 1;       // between neighbours' places after Renumber
  Real originX_ = 0;            // viewport pixels: the grid's top-left corner
  Real originY_ = 0;
  std::vector<Level> levels_;
  std::vector<std::int32_t> cells_;  // first entry of every cell of every level
  std::vector<Entry> entries_;
  std::vector<std::pair<std::uint64_t, FaceEntry*>> found_;  // the last found last
};
