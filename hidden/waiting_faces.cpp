#include "hidden/waiting_faces.h"

#include <algorithm>

namespace {

// Found faces up to this many are sorted in place by insertion.
constexpr std::size_t fewFound = 24;

}  // namespace

bool WaitingFaces::Index_List() {
  whole_.Clear();
  grid_.Clear();
  found_.reserve(fewFound);
  if (!places_.Number_List(few_ + 1)) return false;
  const std::vector<Mark>& marks = places_.Marks();
  if (marks.empty()) return true;
  if (marks.size() <= few_) {
    whole_.Reserve(marks.size());
    for (std::uint32_t slot = 0; slot < marks.size(); ++slot)
      whole_.Place(slot, marks[slot].face);
    return true;
  }
  grid_.Build(marks);
  return true;
}

void WaitingFaces::Find_Overlapping(const FaceEntry& head, const FaceEntry& after) {
  found_.clear();
  const std::uint64_t bound = places_.Place(after);
  const bool whole = Searched_Whole();
  if (whole) {
    whole_.Find(head, bound, places_.Marks(), found_);
  } else {
    grid_.Find(head, bound, places_.Marks(), found_);
  }
  // The nearest in the list last, where the scan takes it. Places differ, so
  // the order is the same however it is sorted; a search finds a few faces.
  const auto nearerLast = [](const auto& a, const auto& b) { return a.first > b.first; };
  if (found_.size() <= fewFound) {
    for (std::size_t i = 1; i < found_.size(); ++i) {
      const auto f = found_[i];
      std::size_t j = i;
      for (; j > 0 && nearerLast(f, found_[j - 1]); --j)
        found_[j] = found_[j - 1];
      found_[j] = f;
    }
  } else {
    std::sort(found_.begin(), found_.end(), nearerLast);
  }
  // The faces found lie anywhere in memory: fetch them all at once, before
  // the comparisons read them one after the other (those found by the whole
  // search have been read).
  if (whole) return;
  for (const auto& [place, f] : found_) {
    __builtin_prefetch(f);
    __builtin_prefetch(reinterpret_cast<const char*>(f) + 64);
  }
}

FaceEntry* WaitingFaces::Split(FaceEntry& face, const FaceEntry* next) {
  const bool whole = Searched_Whole();
  if (whole) {
    whole_.Place(face.slot, &face);
  } else {
    grid_.Leave(face.slot, places_.Marks());
    grid_.Enter(face.slot, places_.Marks());
  }
  FaceEntry* piece = face.next.get();
  if (piece == nullptr || piece == next) return nullptr;
  places_.Add_Piece(*piece, face);
  if (whole) {
    whole_.Place(piece->slot, piece);
  } else {
    grid_.Enter(piece->slot, places_.Marks());
  }
  return piece;
}

void WaitingFaces::Meet_Next(FaceEntry& piece, const FaceEntry& head) {
  if (found_.empty() || !Extents_Overlap(head, piece)) return;
  found_.push_back(found_.back());
  found_[found_.size() - 2] = {places_.Place(piece), &piece};
}

void WaitingFaces::Head_Drawn(const FaceEntry& head) {
  places_.Head_Drawn(head);
  if (Searched_Whole()) {
    whole_.Drawn(head.slot, places_.Marks());
  } else {
    grid_.Leave(head.slot, places_.Marks());
  }
}
