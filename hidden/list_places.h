// Where each waiting face of one drawing stands in the face list, known
// without a walk along it: a 64-bit place that grows along the list, and the
// face right before it. With the places a search sorts what it found into
// list order, and a face moved to the front finds the face it leaves behind.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "hidden/faces.h"

// What a search asks of every face it meets, side by side for all faces, the
// face itself with them: a face found is reached without another miss.
struct Mark {
  std::uint64_t place = 0;    // grows along the list
  FaceEntry* face = nullptr;  // none once drawn
  std::uint32_t version = 0;  // the grid's: its entries of an older extent are stale
};

// A face found by a search, with its place.
using FoundFace = std::pair<std::uint64_t, FaceEntry*>;

class ListPlaces {
 public:
  explicit ListPlaces(const FaceList& list) : list_(list) {}

  // Numbers every face of the list in list order (FaceEntry::slot, from 0)
  // and gives each its place; room is made for `room` faces at once. False
  // when the list leads back to a face it has already passed.
  bool Number_List(std::size_t room);

  // By FaceEntry::slot.
  const std::vector<Mark>& Marks() const { return marks_; }
  std::vector<Mark>& Marks() { return marks_; }
  std::uint64_t Place(const FaceEntry& face) const { return marks_[face.slot].place; }
  // The face right before face in the list (face is not the head).
  FaceEntry& Before(const FaceEntry& face) const { return *before_[face.slot]; }

  // After Move_To_Front took face from behind prevQ to the head of the list.
  void Moved_To_Front(FaceEntry& face, FaceEntry& prevQ);
  // A piece that a split linked right after face gets a slot and a place.
  void Add_Piece(FaceEntry& piece, FaceEntry& face);
  // Before the head is drawn and released: it leaves every search.
  void Head_Drawn(const FaceEntry& head);

 private:
  void Add(FaceEntry& face, FaceEntry* before);
  void Renumber();

  const FaceList& list_;
  std::vector<FaceEntry*> before_;  // by slot: the face before it; none at the head
  std::vector<Mark> marks_;         // by slot
  std::uint64_t gap_ = 1;           // between neighbours' places after numbering
};
