// Tests of one face against another: plane sides in world space, with the
// painter's tolerance, and overlap of the outlines on the screen.
#pragma once

#include <cstdint>

#include "hidden/faces.h"

// Plane values within this distance (world units) of 0 count as in the plane:
// a face touching or nearly touching another's plane is on both sides of it.
inline constexpr Real sideTolerance = 0.01;

// onEyeSide: no corner's world point has a value above +sideTolerance;
// onFarSide: none has a value below -sideTolerance. Inline: every comparison
// of faces whose extents overlap makes one or two.
inline void Side_Test(const Plane& plane, const Polygon& polygon, bool& onEyeSide,
                      bool& onFarSide) {
  // Each corner's two tests without a branch of their own: which side a
  // corner lies on changes from corner to corner as no predictor follows.
  bool eye = true;
  bool far = true;
  for (auto corner = polygon.corners.rbegin(); corner != polygon.corners.rend(); ++corner) {
    const Real e = Plane_Value(plane, (*corner)->world);
    eye &= !(e > sideTolerance);
    far &= !(e < -sideTolerance);
    if (!(eye || far)) break;
  }
  onEyeSide = eye;
  onFarSide = far;
}
// Cuts the screen segment (x1, y1)-(x2, y2) to the inner side of the edge
// r -> s (x and y of projected coordinates); false when none of it is there.
bool Clip_Segment(Real& x1, Real& y1, Real& x2, Real& y2, const Vec3& r, const Vec3& s);
// True when the screen outlines of a and b overlap or touch; sideA and sideB
// (1 or 2) say which way each outline runs.
bool Faces_Overlap(const Polygon& a, const Polygon& b, std::uint8_t sideA, std::uint8_t sideB);
