#include "scene/build.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>

#include "geometry/view.h"
#include "platform/process.h"
#include "scene/draw.h"
#include "scene/point_hash.h"

namespace {

// The largest polygon a caller may hand over; cuts may make larger ones later.
[[maybe_unused]] constexpr std::size_t maxPolygonPoints = 255;  // read by an assert only

std::forward_list<LookupNode>& Chain_Of(SceneObject& obj, const Vec3& point) {
  return obj.lookup[static_cast<std::size_t>(Point_Hash(point) - 1)];
}

Vertex* Walk_Chain(SceneObject& obj, const Vec3& point) {
  for (const LookupNode& node : Chain_Of(obj, point)) {
    // Exact equality, coordinate by coordinate: equal points share a vertex.
    if (node.vertex->world == point) return node.vertex;
  }
  return nullptr;
}

Vertex& New_Vertex(SceneObject& obj, const Vec3& point) {
  obj.vertices.push_front(Vertex{});
  Vertex& v = obj.vertices.front();
  Chain_Of(obj, point).push_front(LookupNode{&v});
  v.world = point;
  v.projected = point;
  Project_Point(v.projected);
  return v;
}

// What happens to a vertex whether it was found or added; its dot is plotted
// when it ends a line.
void Take_Vertex(Vertex& v, std::uint8_t colour, bool dot) {
  v.colour = colour;
  if (dot && View().Wire_Frame) {
    PutPixel(Clamp_To_Int(v.projected.x), Clamp_To_Int(v.projected.y), colour);
  }
}

Vertex& Find_Or_Add_Vertex(const Vec3& point, std::uint8_t colour, bool dot, BuildIndex* index) {
  if (View().View_Changed) Compute_View();
  SceneObject& obj = Current_Object();
  Vertex* v = index != nullptr ? index->Find(point) : Walk_Chain(obj, point);
  if (v == nullptr) {
    v = &New_Vertex(obj, point);
    if (index != nullptr) index->Insert(*v);
  }
  Take_Vertex(*v, colour, dot);
  return *v;
}

Edge* Walk_Ring(const Vertex& a, const Vertex& b) {
  for (Edge* e = a.firstEdge; e != nullptr;) {
    const bool atEnd1 = e->end1 == &a;
    const Vertex* other = atEnd1 ? e->end2 : e->end1;
    if (other == &b) return e;
    e = atEnd1 ? e->nextAt1 : e->nextAt2;
  }
  return nullptr;
}

Edge& New_Edge(SceneObject& obj, Vertex& a, Vertex& b) {
  obj.edges.push_front(Edge{});
  Edge& e = obj.edges.front();
  e.end1 = &a;
  e.end2 = &b;
  e.nextAt1 = a.firstEdge;
  e.nextAt2 = b.firstEdge;
  a.firstEdge = &e;
  b.firstEdge = &e;
  return e;
}

// The edge between a and b; one made now is of the kind given.
Edge& Find_Or_Add_Edge(Vertex& a, Vertex& b, EdgeKind kind, BuildIndex* index) {
  SceneObject& obj = Current_Object();
  Edge* e = index != nullptr ? index->Find(a, b) : Walk_Ring(a, b);
  if (e == nullptr) {
    e = &New_Edge(obj, a, b);
    e->kind = kind;
    if (index != nullptr) index->Insert(*e);
  }
  e->colour = View().Colour_1;
  // A model's wire-frame draws the edges that are lines whatever the eye
  // sees while it is built, and its silhouettes once it is whole.
  e->shown = Is_Line(e->kind);
  if (View().Wire_Frame && e->shown) {
    // Drawn in whatever line style is in force, not the object's own.
    Draw_Edge(*e);
    Widen_Box(obj.box, e->box);
  }
  return *e;
}

// kinds is empty (every edge a line) or holds the kind of each side, the one
// ending at each point.
void Build_Polygon(std::span<const Vec3> points, std::span<const EdgeKind> kinds,
                   BuildIndex* index) {
  const std::size_t n = points.size();
  if (n < 2) return;
  assert(n <= maxPolygonPoints && "a polygon is given with at most 255 points");
  assert((kinds.empty() || kinds.size() == n) && "a kind for every side, or none");
  SceneObject& obj = Current_Object();
  const ViewState& view = View();
  obj.polygons.push_front(Polygon{});
  Polygon& polygon = obj.polygons.front();
  polygon.colour1 = view.Colour_1;
  polygon.colour2 = view.Colour_2;
  polygon.pattern1 = view.Pattern_1;
  polygon.pattern2 = view.Pattern_2;
  polygon.corners.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bool dot = kinds.empty() || Is_Line(kinds[i]) || Is_Line(kinds[(i + 1) % n]);
    polygon.corners[i] = &Find_Or_Add_Vertex(points[i], view.Colour_1, dot, index);
  }

  // Only neighbours are compared; the last corner may equal the first. A
  // corner dropped takes the empty side that ends at it along.
  std::array<EdgeKind, maxPolygonPoints> sideKinds;
  if (kinds.empty()) {
    std::fill_n(sideKinds.begin(), n, EdgeKind::line);
  } else {
    std::copy(kinds.begin(), kinds.end(), sideKinds.begin());
  }
  std::vector<Vertex*>& corners = polygon.corners;
  for (std::size_t i = n - 1; i-- > 0;) {
    if (corners[i + 1] == corners[i]) {
      corners.erase(corners.begin() + static_cast<long>(i + 1));
      std::copy(sideKinds.begin() + static_cast<long>(i + 2),
                sideKinds.begin() + static_cast<long>(n),
                sideKinds.begin() + static_cast<long>(i + 1));
    }
  }
  if (corners.size() < 2) {
    // The vertices found or added stay in the object.
    obj.polygons.pop_front();
    return;
  }
  corners.shrink_to_fit();

  // The closing side first, then the sides in order: side k ends at corner k.
  polygon.firstSide = static_cast<std::uint32_t>(obj.sides.size());
  Vertex* previous = corners.back();
  for (std::size_t k = 0; k < corners.size(); ++k) {
    obj.sides.push_back(&Find_Or_Add_Edge(*previous, *corners[k], sideKinds[k], index));
    previous = corners[k];
  }
}

}  // namespace

int Point_Hash(const Vec3& point) {
  return 1 + static_cast<int>(Point_Bits_Hash(point) % lookupChains);
}

void Find_Vertex(Vertex*& v, const Vec3& point, std::uint8_t colour) {
  v = &Find_Or_Add_Vertex(point, colour, true, nullptr);
}

void Add_Edge(Vertex& a, Vertex& b) {
  Find_Or_Add_Edge(a, b, EdgeKind::line, nullptr);
}

void Add_Polygon(std::span<const Vec3> points) {
  Build_Polygon(points, {}, nullptr);
}

void Add_Triangle(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  const std::array<Vec3, 3> points = {p1, p2, p3};
  Add_Polygon(points);
}

BuildIndex::BuildIndex(SceneObject& obj) : obj_(&obj) {
  assert(obj.vertices.empty() && obj.edges.empty() && "an index starts with an empty object");
}

std::size_t BuildIndex::PointHasher::operator()(const Vec3& p) const {
  return static_cast<std::size_t>(Point_Bits_Hash(p));
}

std::size_t BuildIndex::PairHasher::operator()(const VertexPair& pair) const {
  const auto first = reinterpret_cast<std::uintptr_t>(pair.first);
  const auto second = reinterpret_cast<std::uintptr_t>(pair.second);
  return static_cast<std::size_t>(Mix(Mix(first) ^ second));
}

Vertex* BuildIndex::Find(const Vec3& point) const {
  return vertices_.Find(point);
}

// At most one edge joins two vertices, in either order: the key is the pair
// with the lower address first.
BuildIndex::VertexPair BuildIndex::Key(const Vertex* a, const Vertex* b) {
  return std::less<const Vertex*>()(a, b) ? VertexPair{a, b} : VertexPair{b, a};
}

Edge* BuildIndex::Find(const Vertex& a, const Vertex& b) const {
  return edges_.Find(Key(&a, &b));
}

void BuildIndex::Insert(Vertex& v) {
  vertices_.Insert(v.world, &v);
}

void BuildIndex::Insert(Edge& e) {
  edges_.Insert(Key(e.end1, e.end2), &e);
}

void Add_Polygon(std::span<const Vec3> points, BuildIndex& index) {
  assert(&Current_Object() == &index.Object() && "an index builds into its own object");
  Build_Polygon(points, {}, &index);
}

void Add_Polygon(std::span<const Vec3> points, std::span<const EdgeKind> kinds, BuildIndex& index) {
  assert(&Current_Object() == &index.Object() && "an index builds into its own object");
  Build_Polygon(points, kinds, &index);
}
