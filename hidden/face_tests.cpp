/*
 * Cuts a screen segment at one directed edge, the step that the overlap test repeats edge by edge,
 * and lets that test take whole polygons.
 */
#include "hidden/face_tests.h"

bool Clip_Segment(Real& x1, Real& y1, Real& x2, Real& y2, const Vec3& r, const Vec3& s) {
  // (p - r) x (s - r) for both ends: negative outside the edge.
  const Real c1 = (x1 - r.x) * (s.y - r.y) - (y1 - r.y) * (s.x - r.x);
  const Real c2 = (x2 - r.x) * (s.y - r.y) - (y2 - r.y) * (s.x - r.x);
  if ((c1 < 0) != (c2 < 0)) {
    // With c1 = -1 and c2 = 3, t is 0.25.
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

bool Faces_Overlap(const Polygon& a, const Polygon& b, std::uint8_t sideA, std::uint8_t sideB) {
  return Faces_Overlap(PolygonCorners{a}, PolygonCorners{b}, sideA, sideB);
}
