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

namespace {

// The corners of piece become face's, at the end of the drawing's corners.
void Take_Piece(DrawingFaces& d, FaceNumber face, DrawingFaces::Piece& piece) {
  FaceCore& c = d.core[face];
  c.firstCorner = static_cast<std::uint32_t>(d.corner.size());
  c.corners = static_cast<std::uint32_t>(piece.corner.size());
  d.corner.insert(d.corner.end(), piece.corner.begin(), piece.corner.end());
  d.sides.insert(d.sides.end(), piece.sides.begin(), piece.sides.end());
  d.looks[face].whole = false;
  d.Measure(face);
}

}  // namespace

void Clip_Near(FaceNumber face, DrawingFaces& d) {
  const FaceCore old = d.core[face];
  const std::size_t n = old.corners;
  DrawingFaces::Piece& kept = d.positive;
  kept.corner.clear();
  kept.sides.clear();
  const auto add = [&kept](std::uint32_t corner, const Edge* side) {
    kept.corner.push_back(corner);
    kept.sides.push_back(side);
  };
  std::uint32_t prev = d.corner[old.firstCorner + n - 1];
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t cur = d.corner[old.firstCorner + i];
    const Edge* side = d.sides[old.firstCorner + i];
    const Real dPrev = d.vertices[prev].projected.z;
    const Real dCur = d.vertices[cur].projected.z;
    bool onSide = dPrev >= nearDepth;
    if (dCur != nearDepth && dPrev != nearDepth && (dPrev > nearDepth) != (dCur > nearDepth) &&
        (n > 2 || i == 0)) {
      const Real t = (dPrev - nearDepth) / (dPrev - dCur);
      const Vec3 a = d.vertices[prev].world;
      const Vec3 b = d.vertices[cur].world;
      add(d.Add_Vertex({(b.x - a.x) * t + a.x, (b.y - a.y) * t + a.y, (b.z - a.z) * t + a.z}),
          onSide ? side : nullptr);
      onSide = true;
    }
    if (dCur >= nearDepth) add(cur, onSide ? side : nullptr);
    prev = cur;
  }
  FaceCore& c = d.core[face];
  c.firstCorner = static_cast<std::uint32_t>(d.corner.size());
  c.corners = static_cast<std::uint32_t>(kept.corner.size());
  d.corner.insert(d.corner.end(), kept.corner.begin(), kept.corner.end());
  d.sides.insert(d.sides.end(), kept.sides.begin(), kept.sides.end());
  d.looks[face].whole = false;
}

bool Check_Side(Plane plane, FaceNumber face, DrawingFaces& d) {
  const FaceCore old = d.core[face];
  const std::size_t n = old.corners;
  DrawingFaces::Piece& positive = d.positive;
  DrawingFaces::Piece& rest = d.rest;
  positive.corner.clear();
  positive.sides.clear();
  rest.corner.clear();
  rest.sides.clear();
  const auto add = [](DrawingFaces::Piece& piece, std::uint32_t corner, const Edge* side) {
    piece.corner.push_back(corner);
    piece.sides.push_back(side);
  };
  bool neg = false;
  std::uint32_t prev = d.corner[old.firstCorner + n - 1];
  Real dPrev = Plane_Value(plane, d.vertices[prev].world);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t cur = d.corner[old.firstCorner + i];
    const Edge* side = d.sides[old.firstCorner + i];
    const Real dCur = Plane_Value(plane, d.vertices[cur].world);
    bool onPositive = dPrev > 0;
    bool onRest = !onPositive;
    if (dCur < 0) neg = true;
    if ((dPrev > 0) != (dCur > 0)) {
      if (dCur == 0) {
        add(positive, cur, onPositive ? side : nullptr);
        onPositive = true;
      } else if (n > 2 || i == 0) {
        const Real t = -dPrev / (dCur - dPrev);
        const Vec3 a = d.vertices[prev].world;
        const Vec3 b = d.vertices[cur].world;
        const std::uint32_t nv = d.Add_Vertex(
            {b.x * t + (1 - t) * a.x, b.y * t + (1 - t) * a.y, b.z * t + (1 - t) * a.z});
        add(positive, nv, onPositive ? side : nullptr);
        onPositive = true;
        if (t != 0) {
          add(rest, nv, onRest ? side : nullptr);
          onRest = true;
        }
      }
    }
    if (dCur > 0) {
      add(positive, cur, onPositive ? side : nullptr);
    } else {
      add(rest, cur, onRest ? side : nullptr);
    }
    prev = cur;
    dPrev = dCur;
  }
  const bool splits = !positive.corner.empty() && !rest.corner.empty() && neg;
  if (positive.corner.size() < 2 || rest.corner.size() < 2 || !neg) {
    d.core[face].moved = false;
    return splits;
  }
  const FaceNumber piece = d.Add_Face();
  d.core[piece].plane = old.plane;
  d.core[piece].side = old.side;
  d.core[piece].edgeOn = old.edgeOn;
  d.looks[piece] = d.looks[face];
  Take_Piece(d, face, positive);
  Take_Piece(d, piece, rest);
  d.next[piece] = d.next[face];
  d.next[face] = piece;
  return true;
}

void Free_Created(CutStore& store) {
  store.newVertices.clear();
  store.newPolygons.clear();
  store.newSides.clear();
}
