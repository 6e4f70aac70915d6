// Building solids polygon by polygon into the current object. In wire-frame
// mode every corner is plotted and every edge drawn as it is reached.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "scene/pointer_table.h"
#include "scene/store.h"

// Adds one polygon with the corners points[0..], in order (at most 255), and
// the store edge of each of its sides to the object's side table.
void Add_Polygon(std::span<const Vec3> points);
void Add_Triangle(const Vec3& p1, const Vec3& p2, const Vec3& p3);
// The current object's vertex at point, added when there is none.
void Find_Vertex(Vertex*& v, const Vec3& point, std::uint8_t colour);
// Makes sure the current object has an edge between a and b.
void Add_Edge(Vertex& a, Vertex& b);
// The lookup chain, 1 to 30, of a vertex at point.
int Point_Hash(const Vec3& point);

// Lookups for building one large solid in time linear in its size: a map
// from a point to its vertex and one from a pair of vertices to their edge,
// in place of walking a lookup chain and an edge ring. They find exactly the
// vertex and edge the walks would find, and the records, chains, rings and
// lists are made just as Add_Polygon makes them. An index starts with an
// empty object, which stays current while the index builds into it.
class BuildIndex {
 public:
  explicit BuildIndex(SceneObject& obj);

  SceneObject& Object() const { return *obj_; }
  // The vertex at point, or nullptr; the edge between a and b, or nullptr.
  Vertex* Find(const Vec3& point) const;
  Edge* Find(const Vertex& a, const Vertex& b) const;
  void Insert(Vertex& v);
  void Insert(Edge& e);

 private:
  struct PointHasher {
    std::size_t operator()(const Vec3& p) const;
  };
  using VertexPair = std::pair<const Vertex*, const Vertex*>;  // the lower address first
  struct PairHasher {
    std::size_t operator()(const VertexPair& pair) const;
  };
  static VertexPair Key(const Vertex* a, const Vertex* b);

  SceneObject* obj_;
  PointerTable<Vec3, Vertex, PointHasher> vertices_;
  PointerTable<VertexPair, Edge, PairHasher> edges_;
};

// Add_Polygon into index's object, with its lookups.
void Add_Polygon(std::span<const Vec3> points, BuildIndex& index);
// The same, with the kind of each side (the one ending at each point) for
// the edges the polygon makes; an edge already made keeps its kind.
void Add_Polygon(std::span<const Vec3> points, std::span<const EdgeKind> kinds, BuildIndex& index);
