/*
 * Applies an instance's transform to points and holds the results to the model's range.
 * Append_Placed passes each coordinate through Placed, which refuses large values and flushes tiny
 * ones to 0.
 */
#include "models/instance_transform.h"

#include <cmath>

#include "models/numbers.h"

namespace {

bool Placed(double value, double& placed) {
  if (std::fabs(value) > Largest_Real) return false;
  placed = std::fabs(value) < Smallest_Real ? 0.0 : value;
  return true;
}

}  // namespace

bool In_Model_Range(const Matrix4& transform) {
  for (const double value : transform)
    if (std::fabs(value) > Largest_Real) return false;
  return true;
}

bool Append_Placed(std::span<const Vec3> points, const Matrix4& transform,
                   std::vector<Vec3>& placed) {
  const Matrix3 linear = Linear_Part(transform);
  const Vec3 offset = Translation_Row(transform);
  for (const Vec3& point : points) {
    const Vec3 moved = Transform_Point(point, linear, offset);
    Vec3 kept;
    // Points before the refused one stay appended to placed.
    if (!Placed(moved.x, kept.x) || !Placed(moved.y, kept.y) || !Placed(moved.z, kept.z))
      return false;
    placed.push_back(kept);
  }
  return true;
}

bool Mirrors(const Matrix4& transform) {
  const Matrix3 m = Linear_Part(transform);
  // A negative determinant means handedness flips: scales (-1, 1, 1) give -1, but (-1, -1, 1) give
  // 1, a half turn.
  const double determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) -
                             m[1] * (m[3] * m[8] - m[5] * m[6]) +
                             m[2] * (m[3] * m[7] - m[4] * m[6]);
  return determinant < 0;
}
