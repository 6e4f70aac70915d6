#include "models/edge_classes.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <numbers>

#include "models/limits.h"
#include "scene/point_hash.h"

namespace {

// A power of two at least twice count: open-addressing tables at most half full.
std::size_t Table_Size(std::size_t count) {
  return std::bit_ceil(std::max<std::size_t>(2 * count, 16));
}

// The first point at the same place as each point, as the store finds one
// vertex for all of them.
std::vector<std::uint32_t> Same_Points(std::span<const Vec3> points) {
  constexpr std::uint32_t empty = UINT32_MAX;
  std::vector<std::uint32_t> slots(Table_Size(points.size()), empty);
  const std::size_t mask = slots.size() - 1;
  std::vector<std::uint32_t> first(points.size());
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    std::size_t s = Point_Bits_Hash(points[i]) & mask;
    while (slots[s] != empty && !(points[slots[s]] == points[i]))
      s = (s + 1) & mask;
    if (slots[s] == empty) slots[s] = i;
    first[i] = slots[s];
  }
  return first;
}

// How the faces of the file use one edge: the first two of them, and which
// way each runs it (from the lower point to the higher). 16 bytes, so that the
// table of a large mesh stays small enough to be read at random.
struct EdgeUse {
  std::uint64_t key = UINT64_MAX;  // lower point << 32 | higher point; all ones when empty
  std::uint32_t face1 = 0;         // the top bit: it runs the edge upward
  std::uint32_t face2 = 0;         // the same; the next bits below: faces using it, up to 3
};

constexpr std::uint32_t upward = 1U << 31;
constexpr int countShift = 29;
constexpr std::uint32_t faceBits = (1U << countShift) - 1;
static_assert(Max_Faces <= faceBits, "a face's number fits beside the bits of its edge");

std::uint32_t Faces_Using(const EdgeUse& use) {
  return (use.face2 >> countShift) & 3U;
}

class EdgeUses {
 public:
  // Room for every side of the file to be an edge of its own: the table is
  // never full, so that a probe always ends.
  explicit EdgeUses(std::size_t sides)
      : slots_(std::bit_ceil(sides + 1)), mask_(slots_.size() - 1) {}

  void Add(std::uint32_t from, std::uint32_t to, std::uint32_t face) {
    EdgeUse& use = Slot(Key(from, to));
    const std::uint32_t faces = Faces_Using(use);
    const std::uint32_t way = from < to ? upward : 0;
    if (faces == 0) use.face1 = face | way;
    if (faces == 1) use.face2 = (use.face2 & ~(upward | faceBits)) | face | way;
    if (faces < 3) {
      use.face2 = (use.face2 & ~(3U << countShift)) | ((faces + 1) << countShift);
    }
  }
  const EdgeUse* Find(std::uint32_t from, std::uint32_t to) const {
    const std::uint64_t key = Key(from, to);
    for (std::size_t s = Mix(key) & mask_;; s = (s + 1) & mask_) {
      if (slots_[s].key == key) return &slots_[s];
      if (slots_[s].key == UINT64_MAX) return nullptr;
    }
  }

 private:
  static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
  }
  EdgeUse& Slot(std::uint64_t key) {
    std::size_t s = Mix(key) & mask_;
    while (slots_[s].key != key && slots_[s].key != UINT64_MAX)
      s = (s + 1) & mask_;
    slots_[s].key = key;
    return slots_[s];
  }

  std::vector<EdgeUse> slots_;
  std::size_t mask_;
};

// The unit normal of a face by Newell's method, or zero for one with no area.
Vec3 Face_Normal(std::span<const std::uint32_t> corners, std::span<const Vec3> points) {
  Vec3 n;
  const Vec3& origin = points[corners[0]];
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3& p = points[corners[i]];
    const Vec3& q = points[corners[(i + 1) % corners.size()]];
    const Vec3 a{p.x - origin.x, p.y - origin.y, p.z - origin.z};
    const Vec3 b{q.x - origin.x, q.y - origin.y, q.z - origin.z};
    n = {n.x + (a.y * b.z - a.z * b.y), n.y + (a.z * b.x - a.x * b.z),
         n.z + (a.x * b.y - a.y * b.x)};
  }
  const Real length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length == 0) return {};
  return {n.x / length, n.y / length, n.z / length};
}

}  // namespace

std::vector<EdgeKind> Classify_Sides(const Mesh& file, std::span<const std::uint32_t> firstPiece,
                                     const Mesh& pieces, Real creaseAngle) {
  assert(firstPiece.size() == Face_Count(file) + 1 && "where every face's pieces start and end");
  const std::vector<std::uint32_t> same = Same_Points(pieces.points);
  EdgeUses uses(file.corners.size());
  std::vector<Vec3> normals(Face_Count(file));
  for (std::uint32_t f = 0; f < Face_Count(file); ++f) {
    // A face left out (no area) draws nothing and bounds nothing.
    if (firstPiece[f + 1] == firstPiece[f]) continue;
    const std::span<const std::uint32_t> corners = Face_Corners(file, f);
    normals[f] = Face_Normal(corners, pieces.points);
    std::uint32_t previous = same[corners.back()];
    for (const std::uint32_t c : corners) {
      const std::uint32_t point = same[c];
      if (point != previous) uses.Add(previous, point, f);
      previous = point;
    }
  }

  const bool everyEdge = creaseAngle <= 0;
  const Real creaseCosine = std::cos(creaseAngle * std::numbers::pi / 180);
  std::vector<EdgeKind> kinds(pieces.corners.size());
  for (std::size_t p = 0; p < Face_Count(pieces); ++p) {
    const std::size_t begin = p == 0 ? 0 : pieces.faceEnds[p - 1];
    const std::size_t end = pieces.faceEnds[p];
    std::uint32_t previous = same[pieces.corners[end - 1]];
    for (std::size_t k = begin; k < end; ++k) {
      const std::uint32_t point = same[pieces.corners[k]];
      const EdgeUse* use = uses.Find(previous, point);
      previous = point;
      EdgeKind kind = EdgeKind::seam;
      if (use == nullptr) {
        kind = EdgeKind::seam;
      } else if (Faces_Using(*use) == 1) {
        kind = EdgeKind::border;
      } else if (Faces_Using(*use) > 2) {
        kind = EdgeKind::nonManifold;
      } else {
        const Vec3& n1 = normals[use->face1 & faceBits];
        const Vec3& n2 = normals[use->face2 & faceBits];
        const Real cosine = n1.x * n2.x + n1.y * n2.y + n1.z * n2.z;
        // Run the same way, the two faces are wound against each other: which
        // way one of them faces is unknown, so the angle is the smaller one.
        const bool sameWay = ((use->face1 ^ use->face2) & upward) == 0;
        const Real folded = sameWay ? std::fabs(cosine) : cosine;
        // A face without a normal makes no angle: its edges are drawn.
        const bool noAngle =
            (n1.x == 0 && n1.y == 0 && n1.z == 0) || (n2.x == 0 && n2.y == 0 && n2.z == 0);
        kind = noAngle || folded <= creaseCosine ? EdgeKind::crease : EdgeKind::smooth;
      }
      if (everyEdge && (kind == EdgeKind::smooth || kind == EdgeKind::seam))
        kind = EdgeKind::crease;
      kinds[k] = kind;
    }
  }
  return kinds;
}
