#include "scene/silhouettes.h"

#include "scene/plane.h"

void Clear_Seen(SceneObject& obj) {
  for (Edge& e : obj.edges)
    e.seen = 0;
}

void Mark_Seen(const SceneObject& obj, const Polygon& p, std::uint8_t side) {
  Edge* const* sides = Sides_Of(obj, p);
  const std::size_t n = p.count();
  const Vertex* from = p.corners[n - 1];
  for (std::size_t k = 0; k < n; ++k) {
    Edge& e = *sides[k];
    // Which way the surface turns at the edge, taken along end1 -> end2:
    // of two faces on one edge run in opposite directions, one seen from side
    // 1 and one from side 2 mark the same bit.
    const bool forward = e.end1 == from;
    const bool back = side == 2;
    e.seen |= static_cast<std::uint8_t>(1U << (forward == back ? 1U : 0U));
    from = p.corners[k];
  }
}

void Find_Silhouettes(SceneObject& obj, const Vec3& eye) {
  Clear_Seen(obj);
  for (const Polygon& p : obj.polygons) {
    if (p.corners.empty()) continue;
    Mark_Seen(obj, p, Seen_Side_Of(p, eye));
  }
}
