// The faces of one hidden-line drawing in one record of flat arrays, which
// the painter reads and nothing else: each face's extent, plane and corners by
// its number, the corners' vertices side by side, the list's links as
// numbers. Faces are numbered in list order, so that a scan, whose faces are
// the head's neighbours in depth, reads memory nearly in order; split pieces
// and cut vertices go to the ends. The store's records are read once, when
// the drawing is made, and released with it in one step.
#pragma once

#include <cstdint>
#include <vector>

#include "hidden/faces.h"
#include "hidden/line_depths.h"

using FaceNumber = std::uint32_t;
inline constexpr FaceNumber noFace = ~FaceNumber{0};

// A face's screen extent, viewport pixels: as FaceEntry's.
struct FaceBounds {
  Real minX = 0;
  Real minY = 0;
  Real maxX = 0;
  Real maxY = 0;
};
inline bool Extents_Overlap(const FaceBounds& p, const FaceBounds& q) {
  return p.minX < q.maxX && p.maxX > q.minX && p.minY < q.maxY && p.maxY > q.minY;
}

// What a comparison reads of a face besides its extent.
struct FaceCore {
  Plane plane;                    // world; its value at the eye is 0 or negative
  std::uint32_t firstCorner = 0;  // in DrawingFaces::corner
  std::uint32_t corners = 0;
  std::uint8_t side = 1;  // 1 or 2: which colour and pattern pair is drawn
  bool edgeOn = false;    // the eye lies exactly in the plane
  bool moved = false;     // reordered by the painter since the last extent
};

// What only the face's painting reads.
struct FaceLooks {
  // The polygon it was made from, which outlives the drawing; whole while the
  // face's corners are still that polygon's.
  const Polygon* polygon = nullptr;
  std::uint8_t colour1 = 0;  // the polygon's colours and patterns
  std::uint8_t colour2 = 0;
  std::uint8_t pattern1 = 0;
  std::uint8_t pattern2 = 0;
  bool whole = false;
  bool withSides = false;              // its corners have side records
  FaceLook look = FaceLook::outlined;  // its object's
  std::uint8_t light = 0;              // shaded: Headlight of its face of the file
};

// A face's depth extent, world units: known from its collection to the sort.
struct FaceDepth {
  Real minZ = 0;
  Real maxZ = 0;
};

// Where a face was collected from, to name it to an observer: polygon n
// (from 1, in the order the object's polygons were added) of object.
struct FaceOrigin {
  const SceneObject* object = nullptr;
  int polygon = 0;
};

// A corner's point: world, and projected with the drawing's view.
struct DrawVertex {
  Vec3 world;
  Vec3 projected;
};

struct DrawingFaces {
  // By face number.
  std::vector<FaceBounds> bounds;
  std::vector<FaceCore> core;
  std::vector<FaceLooks> looks;
  std::vector<FaceNumber> next;  // the face after it in the list, or none
  // By corner: the vertex, and the store edge of the side ending there (null
  // for a side a cut made, and for a face without side records).
  std::vector<std::uint32_t> corner;
  std::vector<const Edge*> sides;
  std::vector<DrawVertex> vertices;
  FaceNumber head = noFace;  // the list's first face
  // By face from the collection to the sort; origins only when named.
  std::vector<FaceDepth> depths;
  bool named = false;
  std::vector<FaceOrigin> origins;
  // A cut's two pieces while they are found: corner and side, room kept
  // from cut to cut.
  struct Piece {
    std::vector<std::uint32_t> corner;
    std::vector<const Edge*> sides;
  };
  Piece positive;
  Piece rest;
  // The silhouette lines drawn so far, which later faces only touching them
  // leave.
  LineDepths lines;

  std::size_t Faces() const { return core.size(); }
  // Appends a face with no corners yet; the caller links it.
  FaceNumber Add_Face();
  // Room for this many faces in all, so that a collection does not grow the
  // arrays step by step.
  void Reserve_Faces(std::size_t faces);
  // Appends a vertex at world point p, projected with the current view.
  std::uint32_t Add_Vertex(const Vec3& p);
  // The screen extent of face's corners (at least one); clears moved.
  void Measure(FaceNumber face);
};

// The corners of one face of a drawing, as the face tests read them.
struct DrawingCorners {
  const std::uint32_t* corner;
  const DrawVertex* vertices;
  std::size_t n;

  std::size_t size() const { return n; }
  const Vec3& World(std::size_t k) const { return vertices[corner[k]].world; }
  const Vec3& Projected(std::size_t k) const { return vertices[corner[k]].projected; }
};
inline DrawingCorners Corners_Of(const DrawingFaces& d, FaceNumber face) {
  const FaceCore& c = d.core[face];
  return {d.corner.data() + c.firstCorner, d.vertices.data(), c.corners};
}

// Projects every vertex of object anew (its own and the drawing's copy) and
// appends a face for every polygon that reaches depth 1.0 and the viewport,
// in the object's order, with its depth extent (and origin, when named); the
// list is made by Sort_Faces. As Collect_Faces of a list, notes on the edges
// of an object with silhouettes which ways its polygons are seen, and lights
// the faces of a shaded one (every piece of a face of the file as its first).
void Collect_Faces(DrawingFaces& drawing, SceneObject& object);

// The faces of list, numbered in list order, their extents, planes and flags
// as the entries hold them, their polygons' corners copied; the polygons must
// outlive the drawing. False when the list leads back to a face it has
// already passed.
bool Drawing_Of(const FaceList& list, DrawingFaces& drawing);

// A face of a drawing as an entry of its own, with a polygon whose corners are
// copies of the face's: what the painting and the observers take. With
// wholeAsMade, a face still whole has the polygon it was made from.
class EntryOfFace {
 public:
  const FaceEntry& Make(const DrawingFaces& d, FaceNumber face, bool wholeAsMade = false);

 private:
  FaceEntry entry_;
  Polygon polygon_;
  std::vector<Vertex> vertices_;
};
