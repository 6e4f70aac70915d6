#include "hidden/faces.h"

#include <cassert>
#include <utility>

#include "geometry/view.h"
#include "platform/graphics.h"

FaceEntry::~FaceEntry() {
  FaceList rest = std::move(next);
  while (rest)
    rest = std::move(rest->next);
}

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

void Face_Extent(FaceEntry& face) {
  const std::vector<Vertex*>& corners = face.polygon->corners;
  assert(!corners.empty() && "a face has at least one corner");
  const Vec3& first = corners.front()->projected;
  face.minX = face.maxX = first.x;
  face.minY = face.maxY = first.y;
  face.minZ = face.maxZ = first.z;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec3& p = corners[i]->projected;
    if (face.minX > p.x) face.minX = p.x;
    if (face.maxX < p.x) face.maxX = p.x;
    if (face.minY > p.y) face.minY = p.y;
    if (face.maxY < p.y) face.maxY = p.y;
    if (face.minZ > p.z) face.minZ = p.z;
    if (face.maxZ < p.z) face.maxZ = p.z;
  }
  face.moved = false;
}

namespace {

// Projected coordinates are measured from the viewport's top-left corner, so
// the viewport spans 0..x2 - x1 and 0..y2 - y1 in them. A face that only
// touches a border stays.
bool Outside_View(const FaceEntry& f, const ViewPortType& port) {
  const Real right = static_cast<Real>(port.x2 - port.x1);
  const Real bottom = static_cast<Real>(port.y2 - port.y1);
  return f.maxZ < 1.0 || 0.0 > f.maxX || right < f.minX || 0.0 > f.maxY || bottom < f.minY;
}

// The plane of the face, turned so that the eye is on its negative side.
void Orient_Face(FaceEntry& f, const Polygon& q) {
  const Vec3& eye = View().Eye_Pos;
  f.side = 1;
  f.edgeOn = true;
  if (q.count() > 2) {
    Make_Plane(f.plane, q.corners[0]->world, q.corners[1]->world, q.corners[2]->world);
    f.edgeOn = f.plane.a == 0 && f.plane.b == 0 && f.plane.c == 0;
  }
  // Two corners, or three collinear ones: the plane through the first edge and
  // the eye stands for the face.
  if (f.edgeOn) Make_Plane(f.plane, q.corners[0]->world, q.corners[1 % q.count()]->world, eye);
  const Real e = Plane_Value(f.plane, eye);
  if (e > 0) {
    f.side = 2;
    f.plane = {-f.plane.a, -f.plane.b, -f.plane.c, -f.plane.d};
  }
  f.edgeOn = e == 0;
}

}  // namespace

void Collect_Faces(FaceList& list, SceneObject& object) {
  ViewPortType port;
  GetViewSettings(port);
  for (Vertex& v : object.vertices) {
    v.projected = v.world;
    Project_Point(v.projected);
  }
  // The corners of a polygon lie apart from it, and their vertices apart
  // again: a polygon's corner list is fetched eight polygons before it is
  // measured, its vertices four before, so that the reads of several
  // polygons overlap.
  auto cornersAhead = object.polygons.begin();
  auto verticesAhead = object.polygons.begin();
  for (int i = 0; i < 8 && cornersAhead != object.polygons.end(); ++i) {
    __builtin_prefetch(cornersAhead->corners.data());
    if (i >= 4) ++verticesAhead;
    ++cornersAhead;
  }
  for (const Polygon& q : object.polygons) {
    if (cornersAhead != object.polygons.end()) {
      __builtin_prefetch(cornersAhead->corners.data());
      ++cornersAhead;
    }
    if (verticesAhead != object.polygons.end()) {
      for (const Vertex* corner : verticesAhead->corners)
        __builtin_prefetch(corner);
      ++verticesAhead;
    }
    // A polygon without corners has nothing to draw or to measure.
    if (q.corners.empty()) continue;
    auto f = std::make_unique<FaceEntry>();
    f->polygon = &q;
    f->sides = Sides_Of(object, q);
    Face_Extent(*f);
    if (Outside_View(*f, port)) continue;
    Orient_Face(*f, q);
    f->next = std::move(list);
    list = std::move(f);
  }
}
