// The object store: solids made of shared vertices, edges and polygons.
//
// Every list runs newest first, as if each grew at its head: a std::forward_list
// with push_front keeps exactly that order and owns its records.
#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "platform/graphics.h"

struct Edge;

// Screen rectangle in viewport pixels. The empty box has the minima 2000 and
// the maxima -1, so that widening it by any drawn box gives that box.
struct ScreenBox {
  std::int32_t minX = 2000;
  std::int32_t minY = 2000;
  std::int32_t maxX = -1;
  std::int32_t maxY = -1;

  friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

struct Vertex {
  Vec3 world;               // world coordinates
  Vec3 projected;           // world passed through Project_Point: screen x, y, depth
  std::uint8_t colour = 0;  // Colour_1 when last found or added
  // Its number among the vertices of the hidden-line drawing that last
  // copied it, which tells that drawing it has the copy already.
  std::uint32_t drawn = 0;
  Edge* firstEdge = nullptr;  // ring of the edges ending here
};

// What an edge is to the solid's surface, told once when the edge is made.
// A built-in solid's edges are all lines; a model's are classed from the
// faces of its file.
enum class EdgeKind : std::uint8_t {
  line,         // an edge of a built-in solid: always drawn
  border,       // used by one face of the file
  nonManifold,  // used by more than two
  crease,       // two faces meeting at the crease angle or more
  smooth,       // two faces meeting at less: a line only where it is a silhouette
  seam,         // made by cutting one face of the file into pieces: never a line
};

// Whether an edge of this kind is drawn whatever the eye sees.
inline bool Is_Line(EdgeKind kind) {
  return kind == EdgeKind::line || kind == EdgeKind::border || kind == EdgeKind::nonManifold ||
         kind == EdgeKind::crease;
}

struct Edge {
  Vertex* end1 = nullptr;
  Vertex* end2 = nullptr;
  Edge* nextAt1 = nullptr;  // next edge in end1's ring
  Edge* nextAt2 = nullptr;  // next edge in end2's ring
  ScreenBox box;            // as last drawn, after near clipping
  std::uint8_t colour = 0;  // Colour_1 when last found or added
  EdgeKind kind = EdgeKind::line;
  // Which ways its polygons were seen in the last view that looked
  // (silhouettes.h): bit 0 and bit 1.
  std::uint8_t seen = 0;
  bool shown = true;  // drawn in its object's last wire-frame, so erased with it
};

struct Polygon {
  std::uint8_t colour1 = 0;  // fill colour and pattern of side 1 and side 2
  std::uint8_t colour2 = 0;
  std::uint8_t pattern1 = 0;
  std::uint8_t pattern2 = 0;
  // Where its sides start in its owner's side table: side k runs from corner
  // k - 1 to corner k (side 0 from the last corner), as its edges were made.
  std::uint32_t firstSide = 0;
  std::vector<Vertex*> corners;  // in the order given; exactly count() of them

  std::size_t count() const { return corners.size(); }
};

// How the hidden-line view paints a solid's faces.
enum class FaceLook : std::uint8_t {
  outlined,  // FillPoly in the face's colour and pattern, outlined in colour 0
  flat,      // filled in the face's colour and pattern, then its lines
  shaded,    // filled in a tone of the face's colour by a headlight, then its lines
};

struct LookupNode {
  Vertex* vertex = nullptr;
};

inline constexpr int lookupChains = 30;

struct SceneObject {
  std::forward_list<Vertex> vertices;
  std::forward_list<Edge> edges;
  std::forward_list<Polygon> polygons;
  // The store edge of every polygon's every side, polygon after polygon in
  // the order they were added: polygon p's side k is sides[p.firstSide + k].
  std::vector<Edge*> sides;
  // By place in sides: set at the first side of a polygon that is a further
  // piece of the face the polygon added before it was cut from, so that the
  // pieces of a face are shaded as one. Empty for a solid of whole faces.
  std::vector<bool> samePiece;
  // Chain k - 1 holds the vertices that Point_Hash put in chain k (1..30).
  std::array<std::forward_list<LookupNode>, lookupChains> lookup;
  LineSettingsType lineSettings;  // style, pattern, thickness of its edges
  ScreenBox box;                  // covered by its edges when last drawn as a wire-frame
  // Its smooth edges are drawn where they are silhouettes (a model's); a
  // solid without smooth edges draws every edge of a line kind.
  bool silhouettes = false;
  FaceLook look = FaceLook::outlined;  // how the hidden-line view paints its faces
};

// The store edges of p's sides, p.count() of them; p is one of obj's polygons.
inline Edge* const* Sides_Of(const SceneObject& obj, const Polygon& p) {
  return obj.sides.data() + p.firstSide;
}

using ObjectList = std::forward_list<std::unique_ptr<SceneObject>>;

// The store's globals. The default object is made first, so it is always last.
const ObjectList& Object_List();
SceneObject& Current_Object();
SceneObject& Default_Object();

// Empties the store and makes the default object, current: the store's share
// of the library's start-up initialisation.
void Init_Store();

// Makes a new empty object, first in Object_List and current; obj refers to it.
void Create_Object(SceneObject*& obj);
void Use_Default_Object();
// Releases obj and all it owns and takes it off the list; obj becomes null.
// A reference not in the list (null, or already deleted) releases nothing.
void Delete_Object(SceneObject*& obj);
// Releases everything obj holds and makes it current and empty. It keeps its
// place in Object_List and its line settings, so that a solid built into it
// again is drawn and painted in the same order as before.
void Empty_Object(SceneObject& obj);
void Set_Object_Style(SceneObject& obj, std::uint8_t lineStyle, std::uint8_t pattern,
                      std::uint8_t thickness);

// Moving and rotating a solid rewrites its vertices' world coordinates.
void Move_Object(SceneObject& obj, Real dx, Real dy, Real dz);
void Rotate_Object(SceneObject& obj, Vec3 angles, Vec3 centre, Vec3 shift);
