#include "scene/build.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "geometry/view.h"
#include "platform/process.h"
#include "scene/draw.h"

namespace {

// The largest polygon a caller may hand over; cuts may make larger ones later.
[[maybe_unused]] constexpr std::size_t maxPolygonPoints = 255;  // read by an assert only

// A coordinate's bits, with -0.0 taken as 0.0: the two compare equal, so
// they must land in the same chain.
std::uint64_t Coordinate_Bits(Real value) {
  const Real canonical = value == 0.0 ? 0.0 : value;
  // memcpy rather than std::bit_cast: the browser build's C++ library lacks it.
  std::uint64_t bits = 0;
  static_assert(sizeof(bits) == sizeof(canonical));
  std::memcpy(&bits, &canonical, sizeof(bits));
  return bits;
}

// The finalizer of SplitMix64: every input bit changes about half of the
// output bits, so neighbouring coordinates spread over all chains.
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return h;
}

}  // namespace

int Point_Hash(const Vec3& point) {
  std::uint64_t h = Mix(Coordinate_Bits(point.x));
  h = Mix(h ^ Coordinate_Bits(point.y));
  h = Mix(h ^ Coordinate_Bits(point.z));
  return 1 + static_cast<int>(h % lookupChains);
}

void Find_Vertex(Vertex*& v, const Vec3& point, std::uint8_t colour) {
  if (View().View_Changed) Compute_View();
  SceneObject& obj = Current_Object();
  auto& chain = obj.lookup[static_cast<std::size_t>(Point_Hash(point) - 1)];
  v = nullptr;
  for (const LookupNode& node : chain) {
    // Exact equality, coordinate by coordinate: equal points share a vertex.
    if (node.vertex->world == point) {
      v = node.vertex;
      break;
    }
  }
  if (v == nullptr) {
    obj.vertices.push_front(Vertex{});
    v = &obj.vertices.front();
    chain.push_front(LookupNode{v});
    v->world = point;
    v->projected = point;
    Project_Point(v->projected);
  }
  v->colour = colour;
  if (View().Wire_Frame) {
    PutPixel(Clamp_To_Int(v->projected.x), Clamp_To_Int(v->projected.y), colour);
  }
}

void Add_Edge(Vertex& a, Vertex& b) {
  SceneObject& obj = Current_Object();
  Edge* found = nullptr;
  for (Edge* e = a.firstEdge; e != nullptr;) {
    const bool atEnd1 = e->end1 == &a;
    const Vertex* other = atEnd1 ? e->end2 : e->end1;
    if (other == &b) {
      found = e;
      break;
    }
    e = atEnd1 ? e->nextAt1 : e->nextAt2;
  }
  if (found == nullptr) {
    obj.edges.push_front(Edge{});
    found = &obj.edges.front();
    found->end1 = &a;
    found->end2 = &b;
    found->nextAt1 = a.firstEdge;
    found->nextAt2 = b.firstEdge;
    a.firstEdge = found;
    b.firstEdge = found;
  }
  found->colour = View().Colour_1;
  if (View().Wire_Frame) {
    // Drawn in whatever line style is in force, not the object's own.
    Draw_Edge(*found);
    Widen_Box(obj.box, found->box);
  }
}

void Add_Polygon(std::span<const Vec3> points) {
  const std::size_t n = points.size();
  if (n < 2) return;
  assert(n <= maxPolygonPoints && "a polygon is given with at most 255 points");
  SceneObject& obj = Current_Object();
  const ViewState& view = View();
  obj.polygons.push_front(Polygon{});
  Polygon& polygon = obj.polygons.front();
  polygon.colour1 = view.Colour_1;
  polygon.colour2 = view.Colour_2;
  polygon.pattern1 = view.Pattern_1;
  polygon.pattern2 = view.Pattern_2;
  polygon.corners.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    Find_Vertex(polygon.corners[i], points[i], view.Colour_1);

  // Only neighbours are compared; the last corner may equal the first.
  std::vector<Vertex*>& corners = polygon.corners;
  for (std::size_t i = n - 1; i-- > 0;) {
    if (corners[i + 1] == corners[i]) corners.erase(corners.begin() + static_cast<long>(i + 1));
  }
  if (corners.size() < 2) {
    // The vertices found or added stay in the object.
    obj.polygons.pop_front();
    return;
  }
  corners.shrink_to_fit();

  // The closing side first, then the sides in order.
  Vertex* previous = corners.back();
  for (Vertex* corner : corners) {
    Add_Edge(*previous, *corner);
    previous = corner;
  }
}

void Add_Triangle(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  const std::array<Vec3, 3> points = {p1, p2, p3};
  Add_Polygon(points);
}
