#include "hidden/sort_faces.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The depth extent of face's corners.
FaceDepth Depth_Of(const DrawingFaces& d, FaceNumber face) {
  const FaceCore& c = d.core[face];
  FaceDepth z;
  z.minZ = z.maxZ = d.vertices[d.corner[c.firstCorner]].projected.z;
  for (std::uint32_t k = 1; k < c.corners; ++k) {
    const Real depth = d.vertices[d.corner[c.firstCorner + k]].projected.z;
    if (z.minZ > depth) z.minZ = depth;
    if (z.maxZ < depth) z.maxZ = depth;
  }
  return z;
}

// Wirth's quicksort on positions lo..hi, ascending. Faces with equal keys end
// in the order this exact partition gives, and that order decides which of
// them is painted first when no test does: keep it as it is. The two parts
// are disjoint, so sorting the smaller one by a call and the larger one by
// the loop gives the same order and never nests more than log2(n) calls.
template <typename Ref>
void Quick_Sort(std::vector<Ref>& refs, std::vector<Real>& keys, std::ptrdiff_t lo,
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
      if (lo < j) Quick_Sort<Ref>(refs, keys, lo, j);
      if (i >= hi) return;
      lo = i;
    } else {
      if (i < hi) Quick_Sort<Ref>(refs, keys, i, hi);
      if (lo >= j) return;
      hi = j;
    }
  }
}

// Puts a[order[j]] at a[j] for every j, in place: order holds every index
// once. Each cycle of the permutation is followed once; done marks the
// places filled.
template <typename T>
void Permute(std::vector<T>& a, const std::vector<FaceNumber>& order, std::vector<bool>& done) {
  done.assign(order.size(), false);
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (done[start]) continue;
    T first = std::move(a[start]);
    std::size_t j = start;
    for (;;) {
      done[j] = true;
      const std::size_t k = order[j];
      if (k == start) break;
      a[j] = std::move(a[k]);
      j = k;
    }
    a[j] = std::move(first);
  }
}

// The faces of d laid out anew in order (which holds every face once), each
// vertex numbered where it is first used: the faces' records in place, the
// corners and vertices copied, each old array released once the new one is
// made.
void Lay_Out(DrawingFaces& d, const std::vector<FaceNumber>& order) {
  const std::size_t n = order.size();
  std::vector<bool> done;
  Permute(d.bounds, order, done);
  Permute(d.looks, order, done);
  if (d.named) Permute(d.origins, order, done);
  d.depths = {};
  Permute(d.core, order, done);
  std::size_t corners = 0;
  for (const FaceCore& c : d.core)
    corners += c.corners;
  constexpr std::uint32_t unused = ~std::uint32_t{0};
  std::vector<std::uint32_t> renumbered(d.vertices.size(), unused);
  std::uint32_t used = 0;
  for (const FaceCore& c : d.core) {
    for (std::uint32_t k = 0; k < c.corners; ++k) {
      std::uint32_t& v = renumbered[d.corner[c.firstCorner + k]];
      if (v == unused) v = used++;
    }
  }
  std::vector<DrawVertex> vertices(used);
  for (std::size_t v = 0; v < renumbered.size(); ++v) {
    if (renumbered[v] != unused) vertices[renumbered[v]] = d.vertices[v];
  }
  d.vertices = std::move(vertices);
  std::vector<std::uint32_t> corner;
  std::vector<const Edge*> sides;
  corner.reserve(corners);
  sides.reserve(corners);
  for (FaceCore& c : d.core) {
    const std::uint32_t from = c.firstCorner;
    c.firstCorner = static_cast<std::uint32_t>(corner.size());
    for (std::uint32_t k = 0; k < c.corners; ++k) {
      corner.push_back(renumbered[d.corner[from + k]]);
      sides.push_back(d.sides[from + k]);
    }
  }
  d.corner = std::move(corner);
  d.sides = std::move(sides);
  d.next.resize(n);
  for (std::size_t j = 0; j < n; ++j)
    d.next[j] = j + 1 < n ? static_cast<FaceNumber>(j + 1) : noFace;
  d.head = n > 0 ? 0 : noFace;
}

}  // namespace

void Sort_Faces(DrawingFaces& d) {
  // The list a collection makes holds the last collected face first.
  const std::size_t n = d.Faces();
  std::vector<FaceNumber> refs;
  std::vector<Real> keys;
  refs.reserve(n);
  keys.reserve(n);
  for (std::size_t k = n; k-- > 0;) {
    const auto face = static_cast<FaceNumber>(k);
    if (d.depths[face].minZ < 1.0) {
      Clip_Near(face, d);
      d.Measure(face);
      d.depths[face] = Depth_Of(d, face);
    }
    keys.push_back(d.depths[face].maxZ);
    refs.push_back(face);
  }
  if (refs.size() > 1) Quick_Sort(refs, keys, 0, static_cast<std::ptrdiff_t>(refs.size()) - 1);
  // The largest maxZ, the farthest face, comes first.
  std::reverse(refs.begin(), refs.end());
  Lay_Out(d, refs);
}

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
