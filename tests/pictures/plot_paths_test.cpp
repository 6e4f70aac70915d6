// Segments on the paper made into paths: what is drawn once, what is joined,
// how many paths, and how far the pen travels between them.
#include "pictures/plot_paths.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

double Length(const std::vector<PlotPath>& paths) {
  double length = 0;
  for (const PlotPath& path : paths) {
    for (std::size_t i = 1; i < path.size(); ++i)
      length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  }
  return length;
}

struct Case {
  const char* name;
  std::vector<PlotSegment> segments;
  std::size_t paths;  // the fewest the lines allow
  double length;      // of ink, millimetres
};

TEST(PlotPaths, DrawsEachStretchOnceInTheFewestPaths) {
  const std::vector<Case> cases = {
      {"one line", {{{0, 0}, {10, 0}}}, 1, 10},
      {"the same line twice, once each way", {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}}, 1, 10},
      {"a closed square",
       {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
       1,
       40},
      {"four arms from one point: 4 odd ends",
       {{{0, 0}, {5, 0}}, {{0, 0}, {-5, 0}}, {{0, 0}, {0, 5}}, {{0, 0}, {0, -5}}},
       2,
       20},
      {"three arms: 4 odd points", {{{0, 0}, {5, 0}}, {{0, 0}, {-5, 0}}, {{0, 0}, {0, 5}}}, 2, 15},
      // Lines that run along each other within 0.05 mm: their union, once.
      {"overlapping collinear lines", {{{0, 0}, {10, 0}}, {{5, 0.01}, {15, 0.01}}}, 1, 15},
      {"a short line along a long one", {{{0, 0}, {10, 0}}, {{2, 0.02}, {4, -0.01}}}, 1, 10},
      // Ends within 0.05 mm are one point.
      {"ends 0.036 mm apart", {{{0, 0}, {10, 0}}, {{10.03, 0.02}, {10, 10}}}, 1, 20},
      {"ends 0.2 mm apart stay apart", {{{0, 0}, {10, 0}}, {{10.2, 0}, {10.2, 10}}}, 2, 20},
      // An end on a line joins it there: one set of 4 odd points.
      {"an end on a line", {{{0, 0}, {10, 0}}, {{5, 0.03}, {5, 10}}}, 2, 20},
      // Lines that cross keep their ink around the crossing.
      {"crossing lines", {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}}, 2, 2 * std::sqrt(200.0)},
      {"a line at a small angle is its own",
       {{{0, 0}, {10, 0}}, {{0, 0.2}, {10, 1.5}}},
       2,
       10 + std::hypot(10.0, 1.3)},
      // A piece shorter than 0.05 mm is not kept alone.
      {"a dot", {{{0, 0}, {10, 0}}, {{20, 20}, {20.03, 20}}}, 1, 10},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<PlotPath> paths = Plot_Paths(c.segments);
    EXPECT_EQ(paths.size(), c.paths) << c.name;
    EXPECT_NEAR(Length(paths), c.length, 0.1) << c.name;
  }
}

// Random lines between points of a lattice, each given once or twice: the
// paths hold every line once, and each connected set is max(1, odd / 2)
// paths.
TEST(PlotPaths, EveryConnectedSetIsItsEulerCover) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 20; ++trial) {
    std::uniform_int_distribution<int> coordinate(0, 5);
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> lines;
    std::vector<PlotSegment> segments;
    const int count = 3 + trial * 2;
    while (static_cast<int>(lines.size()) < count) {
      std::pair<int, int> a{coordinate(random), coordinate(random)};
      std::pair<int, int> b{a.first + (random() % 2 == 0 ? 1 : 0), a.second};
      if (b == a) b.second += 1;  // unit lines of the lattice never overlap
      if (!lines.insert(std::minmax(a, b)).second) continue;
      const PlotSegment s{{a.first * 10.0, a.second * 10.0}, {b.first * 10.0, b.second * 10.0}};
      segments.push_back(s);
      if (random() % 3 == 0) segments.push_back({s.b, s.a});
    }
    // The expected count from the lattice graph itself.
    std::map<std::pair<int, int>, int> degree;
    std::map<std::pair<int, int>, std::pair<int, int>> parent;
    const auto find = [&](std::pair<int, int> p) {
      while (parent.count(p) != 0 && parent[p] != p)
        p = parent[p];
      return p;
    };
    for (const auto& [a, b] : lines) {
      ++degree[a];
      ++degree[b];
      parent.emplace(a, a);
      parent.emplace(b, b);
      parent[find(a)] = find(b);
    }
    std::map<std::pair<int, int>, int> odd;
    std::set<std::pair<int, int>> roots;
    for (const auto& [p, d] : degree) {
      roots.insert(find(p));
      if (d % 2 != 0) ++odd[find(p)];
    }
    std::size_t expected = 0;
    for (const auto& root : roots)
      expected += std::max(1, odd[root] / 2);
    const std::vector<PlotPath> paths = Plot_Paths(segments);
    EXPECT_EQ(paths.size(), expected) << "trial " << trial;
    EXPECT_NEAR(Length(paths), 10.0 * static_cast<double>(lines.size()), 1e-6) << "trial " << trial;
  }
}

// Many short strokes scattered over a page: the order travels at most 0.9 x
// as far as the greedy nearest-end order from the same first path.
TEST(PlotPaths, OrderTravelsLessThanTheGreedyOne) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, 277);
  std::uniform_real_distribution<double> y(0, 190);
  std::uniform_real_distribution<double> step(-3, 3);
  std::vector<PlotSegment> segments;
  for (int i = 0; i < 600; ++i) {
    const PlotPoint a{x(random), y(random)};
    segments.push_back({a, {a.x + step(random), a.y + step(random)}});
  }
  const std::vector<PlotPath> paths = Plot_Paths(segments);
  ASSERT_GE(paths.size(), 500U);
  const double ours = Pen_Up_Travel(paths);
  const double greedy = Pen_Up_Travel(Greedy_Order(paths, 0));
  EXPECT_LT(ours, 0.9 * greedy) << ours << " against " << greedy;
}

TEST(PlotPaths, GreedyOrderTakesTheNearestEndAndTurnsThePath) {
  const std::vector<PlotPath> paths = {{{0, 0}, {1, 0}}, {{10, 0}, {5, 0}}, {{2, 0}, {3, 0}}};
  const std::vector<PlotPath> ordered = Greedy_Order(paths, 0);
  ASSERT_EQ(ordered.size(), 3U);
  EXPECT_EQ(ordered[1], (PlotPath{{2, 0}, {3, 0}}));
  EXPECT_EQ(ordered[2], (PlotPath{{5, 0}, {10, 0}}));
  EXPECT_DOUBLE_EQ(Pen_Up_Travel(ordered), 1 + 2);
}

}  // namespace
