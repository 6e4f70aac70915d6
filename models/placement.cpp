#include "models/placement.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The scene's models share the span of the built-in scene: x from -10 to 10.
constexpr Real sceneHalfWidth = 10.0;

struct Box {
  Vec3 min;
  Vec3 max;
};

Box Bounding_Box(std::span<const Vec3> points) {
  Box box{points.front(), points.front()};
  for (const Vec3& p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

// Halves first: the sum of two huge coordinates would overflow.
Real Middle(Real a, Real b) {
  return a * 0.5 + b * 0.5;
}

}  // namespace

Placement Model_Placement(int index, int count) {
  assert(count >= 1 && index >= 1 && index <= count && "model index of count");
  const Real radius = sceneHalfWidth / count;
  return {{-sceneHalfWidth + (2 * index - 1) * radius, 0, 0}, radius};
}

Vec3 Box_Centre(std::span<const Vec3> points) {
  assert(!points.empty() && "a box of at least one point");
  const Box box = Bounding_Box(points);
  return {Middle(box.min.x, box.max.x), Middle(box.min.y, box.max.y), Middle(box.min.z, box.max.z)};
}

bool Place_Points(std::span<const Vec3> points, const Placement& placement,
                  std::vector<Vec3>& placed, PointMapping& mapping) {
  placed.clear();
  if (points.empty()) return false;
  const Vec3 centre = Box_Centre(points);
  // Each offset from the centre is at most the box's half-width: no overflow.
  // Divided by the largest coordinate of any offset they lie within [-1, 1],
  // so that their lengths (at most the square root of 3) cannot overflow
  // either, however large or small the model is.
  Real largest = 0;
  for (const Vec3& p : points) {
    largest = std::max(
        {largest, std::fabs(p.x - centre.x), std::fabs(p.y - centre.y), std::fabs(p.z - centre.z)});
  }
  if (largest == 0) return false;
  Real farthest = 0;
  for (const Vec3& p : points) {
    const Vec3 q{(p.x - centre.x) / largest, (p.y - centre.y) / largest,
                 (p.z - centre.z) / largest};
    farthest = std::max(farthest, std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z));
  }
  mapping = {centre, largest, placement.radius / farthest, placement.centre};
  Map_Points(points, mapping, placed);
  return true;
}

void Map_Points(std::span<const Vec3> points, const PointMapping& mapping,
                std::vector<Vec3>& placed) {
  placed.clear();
  placed.reserve(points.size());
  const Vec3& o = mapping.origin;
  const Vec3& c = mapping.centre;
  for (const Vec3& p : points) {
    const Vec3 q{(p.x - o.x) / mapping.unit, (p.y - o.y) / mapping.unit,
                 (p.z - o.z) / mapping.unit};
    placed.push_back(
        {c.x + q.x * mapping.scale, c.y + q.y * mapping.scale, c.z + q.z * mapping.scale});
  }
}
