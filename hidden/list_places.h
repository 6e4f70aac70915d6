// Where each waiting face of one drawing stands in the face list, known
// without a walk along it: a 64-bit place that grows along the list, and the
// face right before it. With the places a search sorts what it found into
// list order, and a face moved to the front finds the face it leaves behind.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "hidden/drawing_faces.h"

// What a search asks of every face it meets, side by side for all faces.
struct Mark {
  std::uint64_t place = 0;    // grows along the list
  std::uint32_t version = 0;  // the grid's: its entries of an older extent are stale
  bool waiting = false;       // in the list, not drawn yet
};

// A face found by a search, with its place.
using FoundFace = std::pair<std::uint64_t, FaceNumber>;

class ListPlaces {
 public:
  explicit ListPlaces(const DrawingFaces& drawing) : d_(drawing) {}

  // Gives every face of the list its place and notes the face before it.
  // False when the list leads back to a face it has already passed.
  bool Number_List();
  // The faces in the list when it was numbered.
  std::size_t Listed() const { return listed_; }

  // By face number.
  const std::vector<Mark>& Marks() const { return marks_; }
  std::vector<Mark>& Marks() { return marks_; }
  std::uint64_t Place(FaceNumber face) const { return marks_[face].place; }
  // The face right before face in the list (face is not the head).
  FaceNumber Before(FaceNumber face) const { return before_[face]; }

  // After Move_To_Front took face from behind prevQ to the head of the list.
  void Moved_To_Front(FaceNumber face, FaceNumber prevQ);
  // A piece that a split linked right after face gets a place.
  void Add_Piece(FaceNumber piece, FaceNumber face);
  // Before the head is drawn and released: it leaves every search.
  void Head_Drawn(FaceNumber head);

 private:
  void Renumber();

  const DrawingFaces& d_;
  std::vector<FaceNumber> before_;  // the face before it; none at the head
  std::vector<Mark> marks_;
  std::size_t listed_ = 0;
  std::uint64_t gap_ = 1;  // between neighbours' places after numbering
};
