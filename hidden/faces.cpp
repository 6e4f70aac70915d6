/*
 * Turns an object's polygons into a linked list of faces with their extents, sides and light.
 * Collect_Faces projects all vertices first, because Face_Extent and then Outside_View work from
 * projected corners; only polygons that pass are linked. Each entry points at the object's own
 * polygon, so the object must outlive the list.
 */
#include "hidden/faces.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "geometry/view.h"
#include "platform/graphics.h"
#include "scene/silhouettes.h"

FaceEntry::~FaceEntry() {
  FaceList rest = std::move(next);
  // The move empties the old entry's next before that entry is deleted, so its own destructor has
  // nothing left to walk.
  while (rest)
    rest = std::move(rest->next);
}

std::uint8_t Headlight(const Polygon& polygon, const Plane& plane, const Vec3& eye) {
  Vec3 centre;
  for (const Vertex* corner : polygon.corners)
    centre = {centre.x + corner->world.x, centre.y + corner->world.y, centre.z + corner->world.z};
  const Real n = static_cast<Real>(polygon.count());
  const Vec3 d{centre.x / n - eye.x, centre.y / n - eye.y, centre.z / n - eye.z};
  const Real distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The eye is at the centre itself: no direction to divide by, so full light.
  if (distance == 0) return 255;
  const Real cosine = std::fabs(plane.a * d.x + plane.b * d.y + plane.c * d.z) / distance;
  // Rounding can push the cosine just over 1; uncapped, 256 would wrap to 0. A cosine of 0.5 gives
  // 128.
  return static_cast<std::uint8_t>(std::lround(std::fmin(cosine, 1.0) * 255));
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

PolygonsAhead::PolygonsAhead(const SceneObject& object)
    : corners_(object.polygons.begin()),
      vertices_(object.polygons.begin()),
      end_(object.polygons.end()) {
  // The first four turns move corners_ alone, the last four both, which leaves the gap of four.
  // With only six polygons, corners_ stops at the end and vertices_ at the third.
  for (int i = 0; i < 8 && corners_ != end_; ++i) {
    __builtin_prefetch(corners_->corners.data());
    if (i >= 4) ++vertices_;
    ++corners_;
  }
}

void PolygonsAhead::Step() {
  if (corners_ != end_) {
    __builtin_prefetch(corners_->corners.data());
    ++corners_;
  }
  if (vertices_ != end_) {
    for (const Vertex* corner : vertices_->corners)
      __builtin_prefetch(corner);
    ++vertices_;
  }
}

// Projected coordinates are measured from the viewport's top-left corner, so
// the viewport spans 0..x2 - x1 and 0..y2 - y1 in them. A face that only
// touches a border stays.
bool Outside_View(Real minX, Real minY, Real maxX, Real maxY, Real maxZ, const ViewPortType& port) {
  const Real right = static_cast<Real>(port.x2 - port.x1);
  const Real bottom = static_cast<Real>(port.y2 - port.y1);
  return maxZ < 1.0 || 0.0 > maxX || right < minX || 0.0 > maxY || bottom < minY;
}

void Collect_Faces(FaceList& list, SceneObject& object) {
  ViewPortType port;
  GetViewSettings(port);
  for (Vertex& v : object.vertices) {
    v.projected = v.world;
    Project_Point(v.projected);
  }
  const Vec3& eye = View().Eye_Pos;
  const bool silhouettes = object.silhouettes;
  if (silhouettes) Clear_Seen(object);
  const bool shaded = object.look == FaceLook::shaded;
  // The pieces of a face of the file come one after another, its first one
  // last: those collected wait for its light.
  std::vector<FaceEntry*> waiting;
  PolygonsAhead ahead(object);
  for (const Polygon& q : object.polygons) {
    ahead.Step();
    // A polygon without corners has nothing to draw or to measure.
    if (q.corners.empty()) continue;
    auto f = std::make_unique<FaceEntry>();
    f->polygon = &q;
    f->sides = Sides_Of(object, q);
    f->look = object.look;
    Face_Extent(*f);
    const bool outside = Outside_View(f->minX, f->minY, f->maxX, f->maxY, f->maxZ, port);
    const bool further = shaded && !object.samePiece.empty() && object.samePiece[q.firstSide];
    // Pieces A and B wait for C, the first piece: even when C is outside the view, its light must
    // still be worked out for them.
    const bool lightsOthers = shaded && !further && !waiting.empty();
    if (outside && !silhouettes && !lightsOthers) continue;
    // Comes before Headlight, which needs the plane.
    f->side = Seen_Side(q, eye, f->plane, f->edgeOn);
    if (silhouettes) Mark_Seen(object, q, f->side);
    if (shaded) {
      f->light = Headlight(q, f->plane, eye);
      // Only faces that will be linked may wait: an outside one is destroyed at the end of this
      // turn, which would leave a dangling pointer. Moving f into the list keeps the entry's
      // address.
      if (further && !outside) waiting.push_back(f.get());
      if (!further) {
        for (FaceEntry* piece : waiting)
          piece->light = f->light;
        waiting.clear();
      }
    }
    if (outside) continue;
    // The old list must be handed to f before list is overwritten; the faces end up in reverse
    // polygon order.
    f->next = std::move(list);
    list = std::move(f);
  }
}
