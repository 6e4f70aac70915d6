/*
 * Keeps a sortable place and a predecessor for each face of the linked list, so order can be
 * compared without walking. Number_List must run first; it spreads the places evenly, and later
 * moves and splits take a free number from the gaps. When a gap is used up, Renumber spreads the
 * whole list again. The update methods read d_.next, so they must be called after the list itself
 * has been relinked.
 */
#include "hidden/list_places.h"

#include <algorithm>

namespace {

// Places start in the middle of their range, so that faces moved to the front
// find room below the head and pieces linked at the end room above the tail.
constexpr std::uint64_t firstPlace = std::uint64_t{1} << 62;

}  // namespace

bool ListPlaces::Number_List() {
  before_.assign(d_.Faces(), noFace);
  marks_.assign(d_.Faces(), Mark{});
  listed_ = 0;
  FaceNumber before = noFace;
  for (FaceNumber face = d_.head; face != noFace; face = d_.next[face]) {
    // The waiting flag doubles as the visited mark: meeting it set means a loop, and the walk
    // stops before any place is given.
    if (marks_[face].waiting) return false;
    marks_[face].waiting = true;
    before_[face] = before;
    before = face;
    ++listed_;
  }
  if (listed_ == 0) return true;
  // With three faces the gap is 2^60, so the last place is 2^62 + 2 * 2^60, still below 2^63.
  gap_ = firstPlace / (listed_ + 1);
  std::uint64_t place = firstPlace;
  for (FaceNumber face = d_.head; face != noFace; face = d_.next[face]) {
    marks_[face].place = place;
    place += gap_;
  }
  return true;
}

void ListPlaces::Renumber() {
  std::uint64_t count = 0;
  for (FaceNumber face = d_.head; face != noFace; face = d_.next[face])
    ++count;
  gap_ = std::max<std::uint64_t>(firstPlace / (count + 1), 1);
  std::uint64_t place = firstPlace;
  for (FaceNumber face = d_.head; face != noFace; face = d_.next[face]) {
    marks_[face].place = place;
    place += gap_;
  }
}

void ListPlaces::Moved_To_Front(FaceNumber face, FaceNumber prevQ) {
  const FaceNumber oldHead = d_.next[face];
  before_[face] = noFace;
  before_[oldHead] = face;
  if (d_.next[prevQ] != noFace) before_[d_.next[prevQ]] = prevQ;
  const std::uint64_t below = marks_[oldHead].place;
  // The strict test keeps places above zero. With a gap of 2^60, three moves go to 3, 2 and 1
  // times 2^60; the fourth renumbers.
  if (below > gap_) {
    marks_[face].place = below - gap_;
  } else {
    Renumber();
  }
}

void ListPlaces::Add_Piece(FaceNumber piece, FaceNumber face) {
  if (piece >= marks_.size()) {
    marks_.resize(piece + std::size_t{1});
    before_.resize(piece + std::size_t{1}, noFace);
  }
  marks_[piece] = {0, 0, true};
  before_[piece] = face;
  const FaceNumber after = d_.next[piece];
  if (after != noFace) before_[after] = piece;
  // The middle between the face and the next, or room above the tail.
  const std::uint64_t low = marks_[face].place;
  const bool last = after == noFace;
  // ~low is the distance to the largest 64-bit value, so the sum cannot wrap; the middle is then
  // normally low + gap_.
  const std::uint64_t high = last ? low + std::min(2 * gap_, ~low) : marks_[after].place;
  // Between 10 and 12 the piece gets 11; between 10 and 11 no whole number is left.
  if (high - low >= 2) {
    marks_[piece].place = low + (high - low) / 2;
  } else {
    Renumber();
  }
}

void ListPlaces::Head_Drawn(FaceNumber head) {
  marks_[head].waiting = false;
  if (d_.next[head] != noFace) before_[d_.next[head]] = noFace;
}
