// Rotations of one point about a centre, then a shift: the cases that both the
// composite transform and the rotation of a solid's vertices must meet.
#pragma once

#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/matrix.h"

struct RotationCase {
  std::string name;
  Vec3 angles, centre, shift, point, expected;
};

inline const std::vector<RotationCase>& Rotation_Cases() {
  constexpr Real halfPi = std::numbers::pi / 2;
  static const std::vector<RotationCase> cases = {
      {"about z through the origin", {0, 0, halfPi}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"about z through (1, 1, 0)", {0, 0, halfPi}, {1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {1, 2, 0}},
      {"about y", {0, halfPi, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {"about x", {halfPi, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      // x first would give (0, 0, -1).
      {"y before x", {halfPi, halfPi, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"a shift alone, whatever the centre",
       {0, 0, 0},
       {8, -3, 2},
       {1, 2, 3},
       {5, 6, 7},
       {6, 8, 10}},
      {"turn and shift", {0, halfPi, 0}, {0, 0, 5}, {1, 0, 0}, {0, 0, 6}, {2, 0, 5}},
  };
  return cases;
}

inline void Expect_Vec_Near(const Vec3& actual, const Vec3& expected, Real within = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, within);
  EXPECT_NEAR(actual.y, expected.y, within);
  EXPECT_NEAR(actual.z, expected.z, within);
}
