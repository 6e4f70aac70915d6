#include "hidden/sort_faces.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Wirth's quicksort on positions lo..hi, ascending. Faces with equal keys end
// in the order this exact partition gives, and that order decides which of
// them is painted first when no test does: keep it as it is. The two parts
// are disjoint, so sorting the smaller one by a call and the larger one by
// the loop gives the same order and never nests more than log2(n) calls.
void Quick_Sort(std::vector<FaceList>& refs, std::vector<Real>& keys, std::ptrdiff_t lo,
                std::ptrdiff_t hi) {
  for (;;) {
    std::ptrdiff_t i = lo;
    std::ptrdiff_t j = hi;
    const Real pivot = keys[static_cast<std::size_t>((lo + hi) / 2)];
    do {
      while (keys[static_cast<std::size_t>(i)] < pivot)
        ++i;
      while (keys[static_cast<std::size_t>(j)] > pivot)
        --j;
      if (i <= j) {
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
        std::swap(refs[static_cast<std::size_t>(i)], refs[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) Quick_Sort(refs, keys, lo, j);
      if (i >= hi) return;
      lo = i;
    } else {
      if (i < hi) Quick_Sort(refs, keys, i, hi);
      if (lo >= j) return;
      hi = j;
    }
  }
}

}  // namespace

void Sort_Faces(FaceList& list, CutStore& store) {
  // Every face is taken off the list into the sort's storage, which lives only
  // for this call and has room for any number of faces.
  std::vector<FaceList> refs;
  std::vector<Real> keys;
  FaceList face = std::move(list);
  while (face) {
    FaceList rest = std::move(face->next);
    if (face->minZ < 1.0) {
      Clip_Near(*face, store);
      Face_Extent(*face);
    }
    keys.push_back(face->maxZ);
    refs.push_back(std::move(face));
    face = std::move(rest);
  }
  if (refs.size() > 1) Quick_Sort(refs, keys, 0, static_cast<std::ptrdiff_t>(refs.size()) - 1);
  // Relinked in reverse: the largest maxZ, the farthest face, comes first.
  for (std::size_t j = 1; j < refs.size(); ++j)
    refs[j]->next = std::move(refs[j - 1]);
  if (!refs.empty()) list = std::move(refs.back());
}
