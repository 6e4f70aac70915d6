// The plane of a polygon and the side of it the eye sees: what the
// hidden-line painter orders faces by, and what tells a silhouette in both
// views.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "scene/store.h"

// a*x + b*y + c*z + d: (a, b, c) is the unit normal, or (0, 0, 0) for three
// points that span no plane, so that the value is a distance in world units.
struct Plane {
  Real a = 0;
  Real b = 0;
  Real c = 0;
  Real d = 0;

  friend bool operator==(const Plane&, const Plane&) = default;
};

// The plane through p1, p2, p3 with the normal (p1 - p2) x (p3 - p2).
void Make_Plane(Plane& plane, Vec3 p1, Vec3 p2, Vec3 p3);
inline Real Plane_Value(const Plane& plane, const Vec3& p) {
  return ((plane.a * p.x + plane.b * p.y) + plane.c * p.z) + plane.d;
}

// Which side of polygon q (at least one corner) the eye at world point eye
// sees: 1, whose colour and pattern are the first pair, or 2. plane becomes
// q's plane through its first three corners (through its first side and the
// eye when they span none), turned so that the eye lies on its negative side;
// edgeOn tells that the eye lies in it.
std::uint8_t Seen_Side(const Polygon& q, const Vec3& eye, Plane& plane, bool& edgeOn);
// Seen_Side's side alone, from the same normal unscaled, for a view that
// needs no plane (the wire-frame's silhouettes): 1 or 2.
std::uint8_t Seen_Side_Of(const Polygon& q, const Vec3& eye);
