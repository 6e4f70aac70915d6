// Tests of one face against another: plane sides in world space, with the
// painter's tolerance, and overlap of the outlines on the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hidden/faces.h"

// Plane values within this distance (world units) of 0 count as in the plane:
// a face touching or nearly touching another's plane is on both sides of it.
inline constexpr Real sideTolerance = 0.01;

// A polygon's corners as the tests below read them; the hidden-line drawing
// has a form of its own over its flat arrays.
struct PolygonCorners {
  const Polygon& polygon;

  std::size_t size() const { return polygon.count(); }
  const Vec3& World(std::size_t k) const { return polygon.corners[k]->world; }
  const Vec3& Projected(std::size_t k) const { return polygon.corners[k]->projected; }
};

// onEyeSide: no corner's world point has a value above +sideTolerance;
// onFarSide: none has a value below -sideTolerance. Inline: every comparison
// of faces whose extents overlap makes one or two.
template <typename Corners>
inline void Side_Test(const Plane& plane, const Corners& corners, bool& onEyeSide,
                      bool& onFarSide) {
  // Each corner's two tests without a branch of their own: which side a
  // corner lies on changes from corner to corner as no predictor follows.
  bool eye = true;
  bool far = true;
  for (std::size_t k = corners.size(); k-- > 0;) {
    const Real e = Plane_Value(plane, corners.World(k));
    eye &= !(e > sideTolerance);
    far &= !(e < -sideTolerance);
    if (!(eye || far)) break;
  }
  onEyeSide = eye;
  onFarSide = far;
}
inline void Side_Test(const Plane& plane, const Polygon& polygon, bool& onEyeSide,
                      bool& onFarSide) {
  Side_Test(plane, PolygonCorners{polygon}, onEyeSide, onFarSide);
}
// Cuts the screen segment (x1, y1)-(x2, y2) to the inner side of the edge
// r -> s (x and y of projected coordinates); false when none of it is there.
bool Clip_Segment(Real& x1, Real& y1, Real& x2, Real& y2, const Vec3& r, const Vec3& s);

namespace face_tests {

// Clips the segment by every edge of a, the closing edge first, walking
// backwards; false as soon as nothing of it is left. The k-th corner's
// successor is the first after the last.
template <typename Corners>
bool Clip_By_Edges(const Corners& a, std::uint8_t sideA, Real& x1, Real& y1, Real& x2, Real& y2) {
  const std::size_t n = a.size();
  for (std::size_t j = n; j-- > 0;) {
    const Vec3& corner = a.Projected(j);
    const Vec3& next = a.Projected((j + 1) % n);
    const bool kept = sideA == 1 ? Clip_Segment(x1, y1, x2, y2, corner, next)
                                 : Clip_Segment(x1, y1, x2, y2, next, corner);
    if (!kept) return false;
  }
  return true;
}

}  // namespace face_tests

// True when the screen outlines of a and b overlap or touch; sideA and sideB
// (1 or 2) say which way each outline runs.
template <typename Corners>
bool Faces_Overlap(const Corners& a, const Corners& b, std::uint8_t sideA, std::uint8_t sideB) {
  bool inside = true;
  bool overlap = false;
  const Vec3& v = a.Projected(0);
  const std::size_t n = b.size();
  for (std::size_t k = n; k-- > 0;) {
    const Vec3& corner = b.Projected(k);
    const Vec3& next = b.Projected((k + 1) % n);
    // Directed so that the inner side of the edge runs from (x2, y2) to (x1, y1).
    const Vec3& from = sideB == 1 ? next : corner;
    const Vec3& to = sideB == 1 ? corner : next;
    Real x1 = from.x;
    Real y1 = from.y;
    Real x2 = to.x;
    Real y2 = to.y;
    // a's first corner strictly outside this edge of b: a is not inside b.
    if ((v.x - x2) * (y1 - y2) < (v.y - y2) * (x1 - x2)) inside = false;
    overlap = face_tests::Clip_By_Edges(a, sideA, x1, y1, x2, y2);
    // A piece of this edge of b lies inside every edge of a.
    if (overlap) break;
  }
  return overlap || inside;
}
bool Faces_Overlap(const Polygon& a, const Polygon& b, std::uint8_t sideA, std::uint8_t sideB);
