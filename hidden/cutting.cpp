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

// The corners of a piece as a cut finds them, with the store edge of the
// side ending at each when the face being cut has side records.
struct Piece {
  bool withSides = false;
  std::vector<Vertex*> corners;
  std::vector<const Edge*> sides;

  Piece(bool sides, std::size_t room) : withSides(sides) {
    corners.reserve(room);
    if (withSides) this->sides.reserve(room);
  }
  void Add(Vertex* corner, const Edge* side) {
    corners.push_back(corner);
    if (withSides) sides.push_back(side);
  }
};

// A new polygon with the colours and patterns of like and the piece's
// corners; face takes it and its sides.
void New_Polygon(CutStore& store, const Polygon& like, Piece&& piece, FaceEntry& face) {
  Polygon& p = store.newPolygons.emplace_front();
  p.colour1 = like.colour1;
  p.colour2 = like.colour2;
  p.pattern1 = like.pattern1;
  p.pattern2 = like.pattern2;
  p.corners = std::move(piece.corners);
  face.polygon = &p;
  face.sides = nullptr;
  if (piece.withSides) face.sides = store.newSides.emplace_front(std::move(piece.sides)).data();
}

}  // namespace

// A point added on side i (from prev to cur) ends a part of that side when
// the piece's point before it lies on the side too (prev itself, or the side's
// crossing point); otherwise it ends a side along the cut, which has no edge.
void Clip_Near(FaceEntry& face, CutStore& store) {
  const Polygon& old = *face.polygon;
  const std::size_t n = old.count();
  // A concave face can cross depth 1.0 many times: the list grows as it must.
  const Edge* const* sides = face.sides;
  Piece kept(sides != nullptr, n + 1);
  const Vertex* prev = old.corners.back();
  for (std::size_t i = 0; i < n; ++i) {
    Vertex* cur = old.corners[i];
    const Edge* side = sides != nullptr ? sides[i] : nullptr;
    const Real dPrev = Depth(*prev);
    const Real dCur = Depth(*cur);
    bool onSide = dPrev >= nearDepth;
    // A corner exactly at depth 1.0 stays and makes no crossing point. The two
    // edges of a 2-corner polygon are one segment: only the first is cut.
    if (dCur != nearDepth && dPrev != nearDepth && (dPrev > nearDepth) != (dCur > nearDepth) &&
        (n > 2 || i == 0)) {
      const Real t = (dPrev - nearDepth) / (dPrev - dCur);
      const Vec3& a = prev->world;
      const Vec3& b = cur->world;
      kept.Add(
          &New_Vertex(store, {(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y, (b.z - a.z) * t + a.z}),
          onSide ? side : nullptr);
      onSide = true;
    }
    if (dCur >= nearDepth) kept.Add(cur, onSide ? side : nullptr);
    prev = cur;
  }
  New_Polygon(store, old, std::move(kept), face);
}

bool Check_Side(Plane plane, FaceEntry& face, CutStore& store) {
  const Polygon& old = *face.polygon;
  const std::size_t n = old.count();
  const Edge* const* sides = face.sides;
  const bool withSides = sides != nullptr;
  // A concave face can cross the plane many times: the lists grow as they must.
  Piece positive(withSides, n + 1);
  Piece rest(withSides, n + 1);
  bool neg = false;
  const Vertex* prev = old.corners.back();
  Real dPrev = Plane_Value(plane, prev->world);
  for (std::size_t i = 0; i < n; ++i) {
    Vertex* cur = old.corners[i];
    const Edge* side = sides != nullptr ? sides[i] : nullptr;
    const Real dCur = Plane_Value(plane, cur->world);
    bool onPositive = dPrev > 0;
    bool onRest = !onPositive;
    if (dCur < 0) neg = true;
    if ((dPrev > 0) != (dCur > 0)) {
      if (dCur == 0) {
        positive.Add(cur, onPositive ? side : nullptr);
        onPositive = true;
      } else if (n > 2 || i == 0) {
        const Real t = -dPrev / (dCur - dPrev);
        const Vec3& a = prev->world;
        const Vec3& b = cur->world;
        Vertex& nv = New_Vertex(
            store, {b.x * t + (1 - t) * a.x, b.y * t + (1 - t) * a.y, b.z * t + (1 - t) * a.z});
        positive.Add(&nv, onPositive ? side : nullptr);
        onPositive = true;
        if (t != 0) {
          rest.Add(&nv, onRest ? side : nullptr);
          onRest = true;
        }
      }
    }
    if (dCur > 0) {
      positive.Add(cur, onPositive ? side : nullptr);
    } else {
      rest.Add(cur, onRest ? side : nullptr);
    }
    prev = cur;
    dPrev = dCur;
  }
  const bool splits = !positive.corners.empty() && !rest.corners.empty() && neg;
  if (positive.corners.size() < 2 || rest.corners.size() < 2 || !neg) {
    face.moved = false;
    return splits;
  }
  auto piece = std::make_unique<FaceEntry>();
  New_Polygon(store, old, std::move(positive), face);
  Face_Extent(face);
  New_Polygon(store, old, std::move(rest), *piece);
  Face_Extent(*piece);
  piece->edgeOn = face.edgeOn;
  piece->plane = face.plane;
  piece->side = face.side;
  piece->look = face.look;
  piece->light = face.light;
  piece->next = std::move(face.next);
  face.next = std::move(piece);
  return true;
}

void Free_Created(CutStore& store) {
  store.newVertices.clear();
  store.newPolygons.clear();
  store.newSides.clear();
}
