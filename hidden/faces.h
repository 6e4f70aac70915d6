// The faces of one hidden-line drawing: their screen and depth extents and
// their planes, oriented so that the eye lies on the negative side.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>

#include "geometry/matrix.h"
#include "platform/graphics.h"
#include "scene/plane.h"
#include "scene/store.h"

struct FaceEntry;
// A face list owns its entries through the links: dropping the head releases
// the face, and the rest of the list with it.
using FaceList = std::unique_ptr<FaceEntry>;

struct FaceEntry {
  // Extent over the corners' projected coordinates: viewport pixels (not
  // truncated) and depth in world units.
  Real minX = 0;
  Real minY = 0;
  Real minZ = 0;
  Real maxX = 0;
  Real maxY = 0;
  Real maxZ = 0;
  bool moved = false;                  // reordered by the painter since the last extent
  bool edgeOn = false;                 // the eye lies exactly in the plane
  std::uint8_t side = 1;               // 1 or 2: which colour and pattern pair is drawn
  FaceLook look = FaceLook::outlined;  // its object's
  std::uint8_t light = 0;              // shaded: Headlight of its face of the file (0 to 255)
  std::uint32_t slot = 0;              // the painter's index of the face during one drawing
  Plane plane;                         // world; its value at the eye is 0 or negative
  // Never owned: the object's own polygon, or one of the drawing's CutStore.
  const Polygon* polygon = nullptr;
  // The store edge of each side of polygon (side k ends at corner k), null
  // for a side a cut made: the object's side table, or the CutStore's. Null
  // as a whole for a face made without them.
  const Edge* const* sides = nullptr;
  FaceList next;

  FaceEntry() = default;
  FaceEntry(const FaceEntry&) = delete;
  FaceEntry& operator=(const FaceEntry&) = delete;
  // Releases the rest of the list one entry at a time, so that a long list
  // never recurses once per entry.
  ~FaceEntry();
};

// The light of a face of plane (unit normal) and corners seen from eye: the
// cosine between the normal and the direction from the eye to the corners'
// centre, unsigned, as 0 (edge on) to 255 (facing the eye).
std::uint8_t Headlight(const Polygon& polygon, const Plane& plane, const Vec3& eye);

// The six extent fields from the corners of face.polygon (at least one);
// clears moved.
void Face_Extent(FaceEntry& face);
// Whether the screen extents of p and q overlap, strictly in both directions:
// extents that only touch do not overlap.
inline bool Extents_Overlap(const FaceEntry& p, const FaceEntry& q) {
  return p.minX < q.maxX && p.maxX > q.minX && p.minY < q.maxY && p.maxY > q.minY;
}
// Whether a face of this extent lies wholly outside the viewport or nearer
// than depth 1.0, where it is not drawn.
bool Outside_View(Real minX, Real minY, Real maxX, Real maxY, Real maxZ, const ViewPortType& port);
// Fetches ahead of a walk over an object's polygons: each polygon's corner
// list eight polygons before the walk reaches it, its vertices four before,
// since the corners lie apart from the polygon and the vertices apart again,
// so that the reads of several polygons overlap. Step once a polygon.
class PolygonsAhead {
 public:
  explicit PolygonsAhead(const SceneObject& object);
  void Step();

 private:
  std::forward_list<Polygon>::const_iterator corners_;
  std::forward_list<Polygon>::const_iterator vertices_;
  std::forward_list<Polygon>::const_iterator end_;
};

// Projects every vertex of object anew and puts an entry on the front of list
// for every polygon that reaches depth 1.0 and the viewport; notes on the
// edges of an object with silhouettes which ways its polygons are seen, and
// lights the faces of a shaded one (every piece of a face of the file as its
// first).
void Collect_Faces(FaceList& list, SceneObject& object);
