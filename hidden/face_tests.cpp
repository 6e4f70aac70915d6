#include "hidden/face_tests.h"

bool Clip_Segment(Real& x1, Real& y1, Real& x2, Real& y2, const Vec3& r, const Vec3& s) {
  // (p - r) x (s - r) for both ends: negative outside the edge.
  const Real c1 = (x1 - r.x) * (s.y - r.y) - (y1 - r.y) * (s.x - r.x);
  const Real c2 = (x2 - r.x) * (s.y - r.y) - (y2 - r.y) * (s.x - r.x);
  if ((c1 < 0) != (c2 < 0)) {
    const Real t = c1 / (c1 - c2);
    if (c2 >= 0) {
      x1 = (x2 - x1) * t + x1;
      y1 = (y2 - y1) * t + y1;
    } else {
      x2 = (x2 - x1) * t + x1;
      y2 = (y2 - y1) * t + y1;
    }
    return true;
  }
  return c2 >= 0;
}

namespace {

// The k-th corner's successor, the first after the last (k counts from 0).
const Vec3& Successor(const Polygon& p, std::size_t k) {
  return p.corners[(k + 1) % p.count()]->projected;
}

// Clips the segment by every edge of a, the closing edge first, walking
// backwards; false as soon as nothing of it is left.
bool Clip_By_Edges(const Polygon& a, std::uint8_t sideA, Real& x1, Real& y1, Real& x2, Real& y2) {
  for (std::size_t j = a.count(); j-- > 0;) {
    const Vec3& corner = a.corners[j]->projected;
    const Vec3& next = Successor(a, j);
    const bool kept = sideA == 1 ? Clip_Segment(x1, y1, x2, y2, corner, next)
                                 : Clip_Segment(x1, y1, x2, y2, next, corner);
    if (!kept) return false;
  }
  return true;
}

}  // namespace

bool Faces_Overlap(const Polygon& a, const Polygon& b, std::uint8_t sideA, std::uint8_t sideB) {
  bool inside = true;
  bool overlap = false;
  const Vec3& v = a.corners.front()->projected;
  for (std::size_t k = b.count(); k-- > 0;) {
    const Vec3& corner = b.corners[k]->projected;
    const Vec3& next = Successor(b, k);
    // Directed so that the inner side of the edge runs from (x2, y2) to (x1, y1).
    const Vec3& from = sideB == 1 ? next : corner;
    const Vec3& to = sideB == 1 ? corner : next;
    Real x1 = from.x;
    Real y1 = from.y;
    Real x2 = to.x;
    Real y2 = to.y;
    // a's first corner strictly outside this edge of b: a is not inside b.
    if ((v.x - x2) * (y1 - y2) < (v.y - y2) * (x1 - x2)) inside = false;
    overlap = Clip_By_Edges(a, sideA, x1, y1, x2, y2);
    // A piece of this edge of b lies inside every edge of a.
    if (overlap) break;
  }
  return overlap || inside;
}
