// Where models go: model i of k, and points moved and scaled to their place.
#include "models/placement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

Real Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

TEST(ModelPlacement, ModelsShareTheSceneSpanSideBySide) {
  struct Case {
    int index, count;
    Real centreX, radius;
  };
  // The models divide the span from -10 to 10 evenly: the radius is 10 / count and the centre -10
  // + (2 * index - 1) * radius. Model 1 of 5 has radius 2 and lies at -10 + 2 = -8; model 2 of 3
  // lies at -10 + 3 * 10 / 3 = 0.
  const Case cases[] = {
      {1, 1, 0, 10},       {1, 2, -5, 5},
      {2, 2, 5, 5},        {1, 3, -20.0 / 3, 10.0 / 3},
      {2, 3, 0, 10.0 / 3}, {3, 3, 20.0 / 3, 10.0 / 3},
      {1, 5, -8, 2},       {3, 5, 0, 2},
      {5, 5, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    const Placement placement = Model_Placement(c.index, c.count);
    EXPECT_NEAR(placement.centre.x, c.centreX, 1e-12);
    EXPECT_EQ(placement.centre.y, 0);
    EXPECT_EQ(placement.centre.z, 0);
    EXPECT_DOUBLE_EQ(placement.radius, c.radius);
  }
}

TEST(PlacePoints, BoxCentreGoesToThePlaceAndTheFarthestPointToTheRadius) {
  struct Case {
    std::string name;
    std::vector<Vec3> points;
  };
  const std::vector<Case> cases = {
      {"a unit cube at the origin",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {"a flat triangle far away", {{1000, 2000, -5}, {1003, 2000, -5}, {1000, 2001, -5}}},
      {"a line of two points", {{-3, 4, 12}, {5, -2, 0}}},
      // The box centre is not the mean: the many points on one side do not pull it.
      {"points crowded at one end", {{0, 0, 0}, {0.1, 0, 0}, {0.2, 0, 0}, {0.3, 0, 0}, {4, 0, 0}}},
      {"huge coordinates", {{-1e38, -1e38, -1e38}, {1e38, 1e38, 1e38}, {1e38, -1e38, 0}}},
      {"tiny coordinates", {{1e-38, 0, 0}, {0, 1e-38, 0}, {0, 0, -1e-38}}},
  };
  for (const Case& c : cases) {
    for (const int count : {1, 3}) {
      SCOPED_TRACE(c.name + ", model 2 of " + std::to_string(count));
      const Placement placement = Model_Placement(std::min(2, count), count);
      std::vector<Vec3> placed;
      PointMapping mapping;
      ASSERT_TRUE(Place_Points(c.points, placement, placed, mapping));
      ASSERT_EQ(placed.size(), c.points.size());
      const Vec3 centre = Box_Centre(placed);
      EXPECT_NEAR(Distance(centre, placement.centre), 0, 1e-12);
      Real farthest = 0;
      for (const Vec3& p : placed)
        farthest = std::max(farthest, Distance(p, placement.centre));
      EXPECT_NEAR(farthest, placement.radius, 1e-12);
    }
  }
}

TEST(PlacePoints, KeepsTheShapeAndTheAxes) {
  // Scaled about the box centre by one factor: +y stays up, +z towards the eye.
  const std::vector<Vec3> points = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 3}};
  std::vector<Vec3> placed;
  PointMapping mapping;
  ASSERT_TRUE(Place_Points(points, Model_Placement(1, 1), placed, mapping));
  const Real scale = 10 / Distance({1, 0.5, 1.5}, {0, 0, 0});
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(placed[i].x, (points[i].x - 1) * scale, 1e-12);
    EXPECT_NEAR(placed[i].y, (points[i].y - 0.5) * scale, 1e-12);
    EXPECT_NEAR(placed[i].z, (points[i].z - 1.5) * scale, 1e-12);
  }
}

// Another version of the file is placed as the first was: the same points
// land exactly where they did, others by the same move and scale (a file
// saved again is not rescaled to fit).
TEST(PlacePoints, AnotherVersionTakesTheFirstsMapping) {
  const std::vector<Vec3> first = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 3}, {1e-3, 7e-5, 2.9}};
  std::vector<Vec3> placed;
  PointMapping mapping;
  ASSERT_TRUE(Place_Points(first, Model_Placement(2, 3), placed, mapping));
  std::vector<Vec3> again;
  Map_Points(first, mapping, again);
  ASSERT_EQ(again.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(again[i].x, placed[i].x);
    EXPECT_EQ(again[i].y, placed[i].y);
    EXPECT_EQ(again[i].z, placed[i].z);
  }
  // Twice as large about the same box centre: twice as far from the place.
  const std::vector<Vec3> larger = {{-1, -0.5, -1.5}, {3, 1.5, 4.5}};
  std::vector<Vec3> second;
  Map_Points(larger, mapping, second);
  const Placement place = Model_Placement(2, 3);
  EXPECT_NEAR(Distance(second[0], place.centre), 2 * place.radius, 1e-12);
  EXPECT_NEAR(Distance(second[1], place.centre), 2 * place.radius, 1e-12);
}

TEST(PlacePoints, RefusesPointsThatAllCoincide) {
  const std::vector<std::vector<Vec3>> cases = {
      {},
      {{1, 2, 3}},
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {{0.0, 0, 0}, {-0.0, 0, 0}},
  };
  for (const auto& points : cases) {
    std::vector<Vec3> placed = {{9, 9, 9}};
    PointMapping mapping;
    EXPECT_FALSE(Place_Points(points, Model_Placement(1, 1), placed, mapping)) << points.size();
    EXPECT_TRUE(placed.empty());
  }
}

}  // namespace
