#include "hidden/cutting.h"

#include <utility>

#include "geometry/view.h"

namespace {

// Depth 1.0 in front of the eye is the near limit of every picture.
constexpr Real nearDepth = 1.0;

Real Depth(const Vertex& v) {
  return v.projected.z;
}

// A new vertex at world point p, projected with the current view.
Vertex& New_Vertex(CutStore& store, const Vec3& p) {
  Vertex& nv = store.newVertices.emplace_front();
  nv.world = p;
  nv.projected = p;
  Project_Point(nv.projected);
  return nv;
}

// A new polygon with the colours and patterns of like and the given corners.
const Polygon& New_Polygon(CutStore& store, const Polygon& like, std::vector<Vertex*> corners) {
  Polygon& p = store.newPolygons.emplace_front();
  p.colour1 = like.colour1;
  p.colour2 = like.colour2;
  p.pattern1 = like.pattern1;
  p.pattern2 = like.pattern2;
  p.corners = std::move(corners);
  return p;
}

}  // namespace

void Clip_Near(const Polygon*& polygon, CutStore& store) {
  const Polygon& old = *polygon;
  const std::size_t n = old.count();
  // A concave face can cross depth 1.0 many times: the list grows as it must.
  std::vector<Vertex*> kept;
  kept.reserve(n + 1);
  const Vertex* prev = old.corners.back();
  for (std::size_t i = 0; i < n; ++i) {
    Vertex* cur = old.corners[i];
    const Real dPrev = Depth(*prev);
    const Real dCur = Depth(*cur);
    // A corner exactly at depth 1.0 stays and makes no crossing point. The two
    // edges of a 2-corner polygon are one segment: only the first is cut.
    if (dCur != nearDepth && dPrev != nearDepth && (dPrev > nearDepth) != (dCur > nearDepth) &&
        (n > 2 || i == 0)) {
      const Real t = (dPrev - nearDepth) / (dPrev - dCur);
      const Vec3& a = prev->world;
      const Vec3& b = cur->world;
      kept.push_back(&New_Vertex(
          store, {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y, (b.z - a.z) * t + a.z}));
    }
    if (dCur >= nearDepth) kept.push_back(cur);
    prev = cur;
  }
  polygon = &New_Polygon(store, old, std::move(kept));
}

bool Check_Side(Plane plane, FaceEntry& face, CutStore& store) {
  const Polygon& old = *face.polygon;
  const std::size_t n = old.count();
  // A concave face can cross the plane many times: the lists grow as they must.
  std::vector<Vertex*> positive;
  std::vector<Vertex*> rest;
  positive.reserve(n + 1);
  rest.reserve(n + 1);
  bool neg = false;
  const Vertex* prev = old.corners.back();
  Real dPrev = Plane_Value(plane, prev->world);
  for (std::size_t i = 0; i < n; ++i) {
    Vertex* cur = old.corners[i];
    const Real dCur = Plane_Value(plane, cur->world);
    if (dCur < 0) neg = true;
    if ((dPrev > 0) != (dCur > 0)) {
      if (dCur == 0) {
        positive.push_back(cur);
      } else if (n > 2 || i == 0) {
        const Real t = -dPrev / (dCur - dPrev);
        const Vec3& a = prev->world;
        const Vec3& b = cur->world;
        Vertex& nv = New_Vertex(
            store, {b.x * t + (1 - t) * a.x, b.y * t + (1 - t) * a.y, b.z * t + (1 - t) * a.z});
        positive.push_back(&nv);
        if (t != 0) rest.push_back(&nv);
      }
    }
    if (dCur > 0) {
      positive.push_back(cur);
    } else {
      rest.push_back(cur);
    }
    prev = cur;
    dPrev = dCur;
  }
  const bool splits = !positive.empty() && !rest.empty() && neg;
  if (positive.size() < 2 || rest.size() < 2 || !neg) {
    face.moved = false;
    return splits;
  }
  face.polygon = &New_Polygon(store, old, std::move(positive));
  Face_Extent(face);
  auto piece = std::make_unique<FaceEntry>();
  piece->polygon = &New_Polygon(store, old, std::move(rest));
  Face_Extent(*piece);
  piece->edgeOn = face.edgeOn;
  piece->plane = face.plane;
  piece->side = face.side;
  piece->next = std::move(face.next);
  face.next = std::move(piece);
  return true;
}

void Free_Created(CutStore& store) {
  store.newVertices.clear();
  store.newPolygons.clear();
}
