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
  if (!places_.Number_List()) return false;
  const std::vector<Mark>& marks = places_.Marks();
  if (places_.Listed() == 0) return true;
  if (places_.Listed() <= few_) {
    whole_.Reserve(marks.size());
    for (std::uint32_t slot = 0; slot < marks.size(); ++slot)
      whole_.Place(slot, marks[slot].waiting ? &d_.bounds[slot] : nullptr);
    return true;
  }
  grid_.Build(marks, d_.bounds);
  return true;
}

void WaitingFaces::Find_Overlapping(FaceNumber head, FaceNumber after) {
  found_.clear();
  const std::uint64_t bound = places_.Place(after);
  const bool whole = Searched_Whole();
  if (whole) {
    whole_.Find(d_.bounds[head], bound, places_.Marks(), d_.bounds, found_);
  } else {
    grid_.Find(d_.bounds[head], bound, places_.Marks(), d_.bounds, found_);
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
  // The faces found are fetched all at once, before the comparisons read
  // them one after the other (those found by the whole search have been
  // read).
  if (whole) return;
  for (const auto& [place, f] : found_) {
    __builtin_prefetch(&d_.bounds[f]);
    __builtin_prefetch(&d_.core[f]);
  }
}

FaceNumber WaitingFaces::Split(FaceNumber face, FaceNumber next) {
  const bool whole = Searched_Whole();
  if (whole) {
    whole_.Place(face, &d_.bounds[face]);
  } else {
    grid_.Leave(face, places_.Marks());
    grid_.Enter(face, places_.Marks(), d_.bounds);
  }
  const FaceNumber piece = d_.next[face];
  if (piece == noFace || piece == next) return noFace;
  places_.Add_Piece(piece, face);
  if (whole) {
    whole_.Place(piece, &d_.bounds[piece]);
  } else {
    grid_.Enter(piece, places_.Marks(), d_.bounds);
  }
  return piece;
}

void WaitingFaces::Meet_Next(FaceNumber piece, FaceNumber head) {
  if (found_.empty() || !Extents_Overlap(d_.bounds[head], d_.bounds[piece])) return;
  found_.push_back(found_.back());
  found_[found_.size() - 2] = {places_.Place(piece), piece};
}

void WaitingFaces::Head_Drawn(FaceNumber head) {
  places_.Head_Drawn(head);
  if (Searched_Whole()) {
    whole_.Drawn(head, places_.Marks());
  } else {
    grid_.Leave(head, places_.Marks());
  }
}
