// The silhouettes' depths by pixel: noted on the very pixels Line draws, and
// left by a later face's fill only on its outline and only where the line is
// no deeper than the face.
#include "hidden/line_depths.h"

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/memory_graphics.h"

namespace {

using LineDepthsTest = MemoryGraphicsTest;

TEST_F(LineDepthsTest, NotesThePixelsLineDrawsWithTheSidesDepthFromEndToEnd) {
  const std::vector<std::pair<PointType, PointType>> lines = {
      {{10, 10}, {60, 10}},     {{60, 20}, {10, 20}},     {{30, 30}, {30, 90}},
      {{100, 100}, {137, 121}}, {{137, 50}, {100, 71}},   {{200, 10}, {211, 90}},
      {{211, 200}, {200, 120}}, {{300, 200}, {300, 200}},
  };
  for (const auto& [a, b] : lines) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
    ClearDevice();
    SetColor(15);
    Line(a.x, a.y, b.x, b.y);
    LineDepths depths;
    depths.Add_Side(a, b, 10, 20);
    for (int y = 0; y < 250; ++y) {
      for (int x = 0; x < 320; ++x) {
        EXPECT_EQ(depths.At({x, y}).has_value(), GetPixel(x, y) == 15) << x << "," << y;
      }
    }
    EXPECT_DOUBLE_EQ(*depths.At(a), 10);
    if (a.x != b.x || a.y != b.y) {
      EXPECT_DOUBLE_EQ(*depths.At(b), 20);
    }
  }
}

TEST_F(LineDepthsTest, AFaceLeavesTheLinePixelsOnItsOutlineNoDeeperThanItself) {
  // A line along y = 10 from depth 10 to 30; a triangle whose first side runs
  // along the line and whose far corner is at depth 12, near 11.
  LineDepths depths;
  EXPECT_TRUE(depths.Empty());
  const PointType triangle[] = {{20, 10}, {40, 10}, {30, 0}};
  std::vector<PointType> kept;
  depths.Kept_On_Outline(triangle, 11, 12, kept);
  EXPECT_TRUE(kept.empty()) << "no line noted";
  depths.Add_Side({0, 10}, {100, 10}, 10, 30);
  depths.Add_Side({30, 2}, {30, 8}, 1, 1);  // inside the triangle, not on its outline
  depths.Kept_On_Outline(triangle, 11, 12, kept);
  // The line on the outline runs x = 20..40 at depths 14 to 18; the face's
  // far corner with its slack reaches 12 + Line_Slack(11, 12).
  const Real deepest = 12 + Line_Slack(11, 12);
  std::set<int> expected;
  for (int x = 20; x <= 40; ++x) {
    if (10 + 20 * x / 100.0 <= deepest) expected.insert(x);
  }
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), 21u) << "the slack should not reach the whole side";
  std::set<int> found;
  for (const PointType& p : kept) {
    EXPECT_EQ(p.y, 10);
    found.insert(p.x);
  }
  EXPECT_EQ(found, expected);
  // A face well in front of the line leaves none of it.
  kept.clear();
  depths.Kept_On_Outline(triangle, 1, 1.5, kept);
  EXPECT_TRUE(kept.empty());
}

}  // namespace
