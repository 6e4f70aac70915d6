// Ear clipping: the triangles cover the polygon exactly, keep its turning
// sense, and a polygon without ears ends as a fan.
#include "models/ear_clipping.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

Real Area(std::span<const Point2> ring) {
  Real twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point2& a = ring[i];
    const Point2& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2;
}

Real Cross(const Point2& a, const Point2& b, const Point2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Crossing number: inside when a ray to the right crosses the ring an odd
// number of times.
bool Inside(std::span<const Point2> ring, const Point2& p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Point2& a = ring[i];
    const Point2& b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Every triangle turns left; at sample points off every edge, each point of
// the polygon lies in exactly one triangle and no other point in any.
void Expect_Exact_Cover(std::span<const Point2> ring, const EarClipping& cut, int steps = 60) {
  Real area = 0;
  for (const auto& t : cut.triangles) {
    const Real twice = Cross(ring[t[0]], ring[t[1]], ring[t[2]]);
    EXPECT_GT(twice, 0) << "a triangle turns right or has no area";
    area += twice / 2;
  }
  EXPECT_NEAR(area, Area(ring), 1e-9 * std::fabs(Area(ring)));
  Real minX = ring[0].x, maxX = ring[0].x, minY = ring[0].y, maxY = ring[0].y;
  for (const Point2& p : ring) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // An irrational offset keeps the samples off the corners' lines.
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const Point2 p{minX + (maxX - minX) * (i + 0.5 + 0.01 * std::numbers::sqrt2) / steps,
                     minY + (maxY - minY) * (j + 0.5 + 0.01 * std::numbers::pi) / steps};
      int covering = 0;
      for (const auto& t : cut.triangles) {
        if (Cross(ring[t[0]], ring[t[1]], p) > 0 && Cross(ring[t[1]], ring[t[2]], p) > 0 &&
            Cross(ring[t[2]], ring[t[0]], p) > 0) {
          ++covering;
        }
      }
      EXPECT_EQ(covering, Inside(ring, p) ? 1 : 0) << p.x << ", " << p.y;
    }
  }
}

std::vector<Point2> Star(int points, Real inner, Real outer) {
  std::vector<Point2> ring;
  for (int i = 0; i < 2 * points; ++i) {
    const Real a = i * std::numbers::pi / points;
    const Real r = i % 2 == 0 ? outer : inner;
    ring.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return ring;
}

// A comb of n teeth standing on a bar: deep pockets, so that most corners
// are not ears at first.
std::vector<Point2> Comb(int teeth) {
  std::vector<Point2> ring = {{0, 0}, {2.0 * teeth, 0}};
  for (int i = teeth; i >= 1; --i) {
    ring.push_back({2.0 * i, 10});
    ring.push_back({2.0 * i - 1, 10});
    ring.push_back({2.0 * i - 1, 1});
    ring.push_back({2.0 * i - 2, 1});
  }
  return ring;
}

TEST(ClipEars, CoversPolygonsExactly) {
  struct Case {
    std::string name;
    std::vector<Point2> ring;
    std::size_t triangles;
  };
  const std::vector<Case> cases = {
      {"a triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"a U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 6},
      {"a star of five points", Star(5, 0.4, 1), 8},
      {"a star of 40 points", Star(40, 0.9, 1), 78},
      {"an arrow head (the reflex corner sees every other)", {{0, 0}, {2, 1}, {0, 2}, {0.5, 1}}, 2},
      // The middle of a side makes no triangle of its own.
      {"a square with a corner in the middle of a side",
       {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EarClipping cut = Clip_Ears(c.ring);
    EXPECT_FALSE(cut.fanned);
    EXPECT_EQ(cut.triangles.size(), c.triangles);
    Expect_Exact_Cover(c.ring, cut);
  }
}

TEST(ClipEars, CutsACombOfManyCornersExactly) {
  // Corners that end up on one line with their neighbours once the teeth
  // are cut off make no triangle: fewer than 200.
  const std::vector<Point2> ring = Comb(50);  // 202 corners
  const EarClipping cut = Clip_Ears(ring);
  EXPECT_FALSE(cut.fanned);
  EXPECT_LE(cut.triangles.size(), ring.size() - 2);
  Expect_Exact_Cover(ring, cut, 300);
}

TEST(ClipEars, APolygonWithoutEarsEndsAsAFan) {
  // A figure of eight: the larger loop on the left runs counter-clockwise,
  // the one on the right clockwise, and once the left one is cut off no
  // corner turns left.
  const std::vector<Point2> eight = {{-1, -1}, {1, 1},  {3, 1},  {3, -1},
                                     {1, -1},  {-1, 1}, {-5, 1}, {-5, -1}};
  const EarClipping cut = Clip_Ears(eight);
  EXPECT_TRUE(cut.fanned);
  EXPECT_FALSE(cut.triangles.empty());
}

TEST(ClipEars, FewerThanThreeCornersOrAllOnALineGiveNothing) {
  EXPECT_TRUE(Clip_Ears(std::vector<Point2>{}).triangles.empty());
  EXPECT_TRUE(Clip_Ears(std::vector<Point2>{{0, 0}, {1, 1}}).triangles.empty());
  EXPECT_TRUE(Clip_Ears(std::vector<Point2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).triangles.empty());
}

TEST(TurnAt, TellsLeftRightAndStraight) {
  EXPECT_EQ(Turn_At({0, 0}, {1, 0}, {1, 1}), Turn::left);
  EXPECT_EQ(Turn_At({0, 0}, {1, 0}, {1, -1}), Turn::right);
  EXPECT_EQ(Turn_At({0, 0}, {1, 0}, {2, 0}), Turn::straight);
  EXPECT_EQ(Turn_At({0, 0}, {1, 0}, {0.5, 0}), Turn::straight);  // doubling back
  EXPECT_EQ(Turn_At({0, 0}, {1e6, 0}, {2e6, 1e-7}), Turn::straight);
  EXPECT_EQ(Turn_At({0, 0}, {1, 0}, {2, 1e-6}), Turn::left);
}

}  // namespace
