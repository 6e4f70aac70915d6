#include "hidden/list_places.h"

#include <algorithm>

namespace {

// Places start in the middle of their range, so that faces moved to the front
// find room below the head and pieces linked at the end room above the tail.
constexpr std::uint64_t firstPlace = std::uint64_t{1} << 62;

}  // namespace

bool ListPlaces::Number_List(std::size_t room) {
  before_.clear();
  marks_.clear();
  // Room for a short list at once; a long one grows as it must.
  before_.reserve(room);
  marks_.reserve(room);
  FaceEntry* before = nullptr;
  for (FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    if (face->slot < marks_.size() && marks_[face->slot].face == face) return false;
    Add(*face, before);
    before = face;
  }
  if (marks_.empty()) return true;
  gap_ = firstPlace / (marks_.size() + 1);
  for (std::size_t i = 0; i < marks_.size(); ++i)
    marks_[i].place = firstPlace + i * gap_;
  return true;
}

void ListPlaces::Add(FaceEntry& face, FaceEntry* before) {
  face.slot = static_cast<std::uint32_t>(marks_.size());
  before_.push_back(before);
  marks_.push_back({0, &face, 0});
}

void ListPlaces::Renumber() {
  std::uint64_t count = 0;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get())
    ++count;
  gap_ = std::max<std::uint64_t>(firstPlace / (count + 1), 1);
  std::uint64_t place = firstPlace;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    marks_[face->slot].place = place;
    place += gap_;
  }
}

void ListPlaces::Moved_To_Front(FaceEntry& face, FaceEntry& prevQ) {
  FaceEntry& oldHead = *face.next;
  before_[face.slot] = nullptr;
  before_[oldHead.slot] = &face;
  if (prevQ.next) before_[prevQ.next->slot] = &prevQ;
  const std::uint64_t below = marks_[oldHead.slot].place;
  if (below > gap_) {
    marks_[face.slot].place = below - gap_;
  } else {
    Renumber();
  }
}

void ListPlaces::Add_Piece(FaceEntry& piece, FaceEntry& face) {
  Add(piece, &face);
  if (piece.next) before_[piece.next->slot] = &piece;
  // The middle between the face and the next, or room above the tail.
  const std::uint64_t low = marks_[face.slot].place;
  const bool last = piece.next == nullptr;
  const std::uint64_t high = last ? low + std::min(2 * gap_, ~low) : marks_[piece.next->slot].place;
  if (high - low >= 2) {
    marks_[piece.slot].place = low + (high - low) / 2;
  } else {
    Renumber();
  }
}

void ListPlaces::Head_Drawn(const FaceEntry& head) {
  marks_[head.slot].face = nullptr;
  if (head.next) before_[head.next->slot] = nullptr;
}
