#include "scene/plane.h"

void Make_Plane(Plane& plane, Vec3 p1, Vec3 p2, Vec3 p3) {
  const Vec3 u{p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
  const Vec3 w{p3.x - p2.x, p3.y - p2.y, p3.z - p2.z};
  Vec3 n;
  Cross_Product(u, w, n);
  // Points that span no plane give the zero normal, never a division by zero.
  Real length = Vec_Length(n);
  if (length == 0) length = 1.0;
  Real d = 0;
  const Real a = n.x / length;
  d = d - a * p2.x;
  const Real b = n.y / length;
  d = d - b * p2.y;
  const Real c = n.z / length;
  d = d - c * p2.z;
  plane = {a, b, c, d};
}

std::uint8_t Seen_Side(const Polygon& q, const Vec3& eye, Plane& plane, bool& edgeOn) {
  std::uint8_t side = 1;
  edgeOn = true;
  if (q.count() > 2) {
    Make_Plane(plane, q.corners[0]->world, q.corners[1]->world, q.corners[2]->world);
    edgeOn = plane.a == 0 && plane.b == 0 && plane.c == 0;
  }
  // Two corners, or three collinear ones: the plane through the first side and
  // the eye stands for the face.
  if (edgeOn) Make_Plane(plane, q.corners[0]->world, q.corners[1 % q.count()]->world, eye);
  const Real e = Plane_Value(plane, eye);
  if (e > 0) {
    side = 2;
    plane = {-plane.a, -plane.b, -plane.c, -plane.d};
  }
  edgeOn = e == 0;
  return side;
}

std::uint8_t Seen_Side_Of(const Polygon& q, const Vec3& eye) {
  // Fewer than three corners, or three on a line: the eye lies in the plane
  // that stands for the face, which Seen_Side takes as side 1.
  if (q.count() < 3) return 1;
  const Vec3& p1 = q.corners[0]->world;
  const Vec3& p2 = q.corners[1]->world;
  const Vec3& p3 = q.corners[2]->world;
  Vec3 n;
  Cross_Product({p1.x - p2.x, p1.y - p2.y, p1.z - p2.z}, {p3.x - p2.x, p3.y - p2.y, p3.z - p2.z},
                n);
  const Real e = n.x * (eye.x - p2.x) + n.y * (eye.y - p2.y) + n.z * (eye.z - p2.z);
  return e > 0 ? 2 : 1;
}
