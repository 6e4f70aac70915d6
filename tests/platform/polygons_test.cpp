// FillPoly: the inside in the fill pattern, the outline last, and polygons
// that are hardly polygons at all.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/fill_patterns.h"
#include "raster_fixture.h"

namespace {

constexpr std::uint16_t noPixels = 0;  // a user line pattern that draws nothing

std::vector<PointType> Square(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void Fill(const std::vector<PointType>& points) {
  FillPoly(static_cast<int>(points.size()), points.data());
}

class FillTest : public RasterTest {};

TEST_F(FillTest, SolidFillCoversTheInsideAndTheOutlineIsDrawnLastInTheLineColour) {
  SetFillStyle(solidFill, 2);
  SetColor(5);
  Fill(Square(10, 10, 20, 16));
  PixelSet outline;
  for (int x = 10; x <= 20; ++x)
    outline.insert({{x, 10}, {x, 16}});
  for (int y = 10; y <= 16; ++y)
    outline.insert({{10, y}, {20, y}});
  PixelSet inside;
  for (int y = 11; y <= 15; ++y) {
    for (int x = 11; x <= 19; ++x)
      inside.emplace(x, y);
  }
  EXPECT_EQ(Pixels_Of(5), outline);
  EXPECT_EQ(Pixels_Of(2), inside);
}

TEST_F(FillTest, TheOutlineFollowsTheLineStyle) {
  SetFillStyle(solidFill, 2);
  SetColor(5);
  SetLineStyle(dashedLine, 0, 1);
  Fill(Square(10, 10, 40, 30));
  // 5 of every 8 steps of each 31-pixel side are on: fewer than all the edge.
  const std::size_t outline = Pixels_Of(5).size();
  EXPECT_GT(outline, 40U);
  EXPECT_LT(outline, 100U) << "a solid outline has 100 pixels";
}

TEST_F(FillTest, TrianglesSharingAnEdgeLeaveNoGapAndNoOverlapBeyondTheSquare) {
  // Without an outline, the fill alone: rows from the top corner down to,
  // not including, the bottom one; columns including both crossings.
  SetLineStyle(userBitLine, noPixels, 1);
  SetFillStyle(solidFill, 3);
  Fill({{100, 100}, {160, 100}, {160, 140}});
  Fill({{100, 100}, {160, 140}, {100, 140}});
  PixelSet square;
  for (int y = 100; y < 140; ++y) {
    for (int x = 100; x <= 160; ++x)
      square.emplace(x, y);
  }
  EXPECT_EQ(Drawn(), square);
}

TEST_F(FillTest, ConcaveShapesFillOnlyTheirInside) {
  SetLineStyle(userBitLine, noPixels, 1);
  SetFillStyle(solidFill, 3);
  // A U: two 10-pixel prongs joined at the bottom.
  Fill({{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}});
  EXPECT_EQ(GetPixel(5, 5), 3);
  EXPECT_EQ(GetPixel(15, 5), 0) << "between the prongs";
  EXPECT_EQ(GetPixel(25, 5), 3);
  EXPECT_EQ(GetPixel(15, 25), 3);
}

TEST_F(FillTest, PatternsAreAnchoredToTheScreenNotToTheViewportOrThePolygon) {
  SetFillStyle(8, 6);
  SetLineStyle(userBitLine, noPixels, 1);
  SetViewPort(0, 0, 639, 479, true);
  Fill(Square(0, 0, 100, 100));
  const Framebuffer& screen = Screen();
  std::vector<std::uint8_t> atOrigin(screen.pages[0]);
  ClearDevice();
  SetViewPort(3, 5, 639, 479, false);
  Fill(Square(-3, -5, 97, 95));  // the same screen square from another viewport
  EXPECT_EQ(screen.pages[0], atOrigin);
  // A square starting elsewhere shows the same pattern where both cover.
  ClearDevice();
  SetViewPort(0, 0, 639, 479, true);
  Fill(Square(13, 21, 100, 100));
  for (int y = 30; y < 99; ++y) {
    for (int x = 30; x < 99; ++x) {
      ASSERT_EQ(screen.Pixel(0, x, y), atOrigin[static_cast<std::size_t>(y * 640 + x)]);
    }
  }
}

// A large area filled with pattern GetParam() in colour 9, without outline.
class FillPatterns : public RasterTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RasterTest::SetUp();
    SetLineStyle(userBitLine, noPixels, 1);
    SetFillStyle(GetParam(), 9);
    Fill(Square(0, 0, 63, 63));
  }
  // Set pixels of one 8 x 8 tile inside the filled area.
  static int Count() {
    int count = 0;
    for (int y = 16; y < 24; ++y) {
      for (int x = 16; x < 24; ++x)
        count += GetPixel(x, y) == 9 ? 1 : 0;
    }
    return count;
  }
};

TEST_P(FillPatterns, UseOnlyTheFillColourAndColourZeroAndRepeatEveryEightPixels) {
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int pixel = GetPixel(x, y);
      ASSERT_TRUE(pixel == 0 || pixel == 9);
      ASSERT_EQ(pixel, GetPixel(x + 8, y)) << x << "," << y;
      ASSERT_EQ(pixel, GetPixel(x, y + 8)) << x << "," << y;
    }
  }
  const int count = Count();
  if (GetParam() == emptyFill) {
    EXPECT_EQ(count, 0);
  }
  if (GetParam() == solidFill) {
    EXPECT_EQ(count, 64);
  }
  if (GetParam() > solidFill) {
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Fill, FillPatterns, testing::Range(0, 12));

// The conventional look of each pattern, as a rule its set pixels obey.
struct PatternRule {
  int pattern;
  const char* name;
  int dx, dy;  // a set pixel's neighbour at (x + dx, y + dy) is set too
};

class PatternShapes : public RasterTest, public testing::WithParamInterface<PatternRule> {};

TEST_P(PatternShapes, RunInTheirDirection) {
  const PatternRule& rule = GetParam();
  SetLineStyle(userBitLine, noPixels, 1);
  SetFillStyle(rule.pattern, 9);
  Fill(Square(0, 0, 63, 63));
  for (int y = 16; y < 24; ++y) {
    for (int x = 16; x < 24; ++x) {
      if (GetPixel(x, y) == 9) {
        ASSERT_EQ(GetPixel(x + rule.dx, y + rule.dy), 9) << rule.name << " at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fill, PatternShapes,
                         testing::Values(PatternRule{2, "horizontal lines", 1, 0},
                                         PatternRule{3, "light slashes", 1, -1},
                                         PatternRule{4, "thick slashes", 1, -1},
                                         PatternRule{5, "thick backslashes", 1, 1},
                                         PatternRule{6, "light backslashes", 1, 1},
                                         PatternRule{9, "interleaving lines", 0, 2}));

TEST_F(FillTest, DistinctPatternsLookDistinct) {
  SetLineStyle(userBitLine, noPixels, 1);
  std::vector<std::vector<int>> looks;
  for (int pattern = 0; pattern <= 11; ++pattern) {
    SetFillStyle(pattern, 9);
    Fill(Square(0, 0, 20, 20));
    std::vector<int> look;
    for (int y = 8; y < 16; ++y) {
      for (int x = 8; x < 16; ++x)
        look.push_back(GetPixel(x, y));
    }
    for (const auto& earlier : looks)
      EXPECT_NE(look, earlier) << "pattern " << pattern;
    looks.push_back(look);
  }
}

struct DegenerateCase {
  const char* name;
  std::vector<PointType> points;
  PixelSet outline;  // the pixels in the line colour; nothing else is drawn
};

class DegeneratePolygons : public RasterTest, public testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegeneratePolygons, DrawTheirOutlineAndNoInside) {
  const DegenerateCase& c = GetParam();
  SetFillStyle(solidFill, 2);
  SetColor(5);
  Fill(c.points);
  EXPECT_EQ(Pixels_Of(5), c.outline);
  EXPECT_EQ(Drawn(), c.outline);
}

INSTANTIATE_TEST_SUITE_P(
    Fill, DegeneratePolygons,
    testing::Values(
        DegenerateCase{"NoPoints", {}, {}}, DegenerateCase{"OnePoint", {{7, 9}}, {{7, 9}}},
        DegenerateCase{"TwoPoints", {{0, 0}, {4, 2}}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        DegenerateCase{
            "AllOnOneLine", {{2, 2}, {4, 2}, {6, 2}}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        DegenerateCase{
            "AllOnOneSlope", {{0, 0}, {2, 2}, {4, 4}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        DegenerateCase{"OneCornerRepeated", {{3, 3}, {3, 3}, {3, 3}}, {{3, 3}}}),
    [](const testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

TEST_F(FillTest, ARepeatedClosingCornerFillsAsTheSamePolygonWithout) {
  SetFillStyle(4, 2);
  SetColor(5);
  Fill(Square(10, 10, 50, 40));
  const std::vector<std::uint8_t> fourCorners(Screen().pages[0]);
  ClearDevice();
  std::vector<PointType> closed = Square(10, 10, 50, 40);
  closed.push_back(closed.front());
  Fill(closed);
  EXPECT_EQ(Screen().pages[0], fourCorners);
}

TEST_F(FillTest, HugeCornersFillTheVisiblePartExactly) {
  SetViewPort(0, 20, 639, 479, true);
  SetLineStyle(userBitLine, noPixels, 1);
  SetFillStyle(solidFill, 2);
  // Far beyond the 32-bit screen, covering the whole viewport.
  Fill({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
  PixelSet viewport;
  for (int y = 20; y <= 479; ++y) {
    for (int x = 0; x <= 639; ++x)
      viewport.emplace(x, y);
  }
  EXPECT_EQ(Pixels_Of(2), viewport);
  // A sliver whose sides cross the screen at steep slopes from far away.
  ClearDevice();
  SetColor(5);
  SetLineStyle(solidLine, 0, 1);
  Fill({{300, INT_MIN}, {340, INT_MAX}, {320, INT_MAX}});
  EXPECT_GT(Pixels_Of(5).size(), 400U);
  for (const auto& [x, y] : Drawn()) {
    ASSERT_GE(x, 300);
    ASSERT_LE(x, 341);
    ASSERT_GE(y, 20);
  }
}

TEST_F(FillTest, HorizontalSidesAndClipOffStayOnTheScreen) {
  SetViewPort(600, 400, 639, 479, false);
  SetFillStyle(solidFill, 2);
  SetColor(5);
  Fill(Square(-100, -100, 1000, 1000));  // the screen's right and bottom edge cut it
  EXPECT_EQ(GetPixel(0, 0), 2);
  EXPECT_EQ(GetPixel(-600, -400), 0);
  EXPECT_EQ(GetPixel(-100, 0), 5) << "the left side, on the screen";
  EXPECT_EQ(GetPixel(0, -100), 5) << "the top side, on the screen";
}

std::size_t Pixel_Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// The inside by the rule, row by row from the corners alone: on row y each
// side from its upper end down to, not including, its lower end crosses at an
// exact fraction; sorted, the crossings pair up, and a pixel between a pair
// (ends included) is inside. Screen pixels, small coordinates; one flag per
// pixel, row-major.
std::vector<bool> Inside_By_Rule(const std::vector<PointType>& corners, int width, int height) {
  struct Fraction {
    std::int64_t numerator;
    std::int64_t denominator;  // > 0
  };
  std::vector<bool> inside(Pixel_Index(0, height, width));
  for (int y = 0; y < height; ++y) {
    std::vector<Fraction> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      PointType a = corners[i];
      PointType b = corners[(i + 1) % corners.size()];
      if (a.y > b.y) std::swap(a, b);
      if (!(a.y <= y && y < b.y)) continue;
      const std::int64_t dy = b.y - a.y;
      crossings.push_back({std::int64_t{a.x} * dy + std::int64_t{y - a.y} * (b.x - a.x), dy});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Fraction& p, const Fraction& q) {
      return p.numerator * q.denominator < q.numerator * p.denominator;
    });
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const Fraction& from = crossings[k];
      const Fraction& to = crossings[k + 1];
      for (int x = 0; x < width; ++x) {
        if (from.numerator <= x * from.denominator && x * to.denominator <= to.numerator) {
          inside[Pixel_Index(x, y, width)] = true;
        }
      }
    }
  }
  return inside;
}

// Whether the corners all lie on one line (or are one point): a polygon seen
// edge-on, which has no inside.
bool All_On_One_Line(const std::vector<PointType>& points) {
  const PointType origin = points[0];
  const auto other = std::find_if(points.begin(), points.end(), [&](const PointType& p) {
    return p.x != origin.x || p.y != origin.y;
  });
  return other == points.end() ||
         std::all_of(points.begin(), points.end(), [&](const PointType& p) {
           return std::int64_t{other->x - origin.x} * (p.y - origin.y) ==
                  std::int64_t{other->y - origin.y} * (p.x - origin.x);
         });
}

// Random polygons of every kind the viewer makes and more: rectangles across
// whole rows, upright-sided shapes, slanted and crossed ones, in every
// pattern, with the viewport clipping or not. Each must fill exactly the
// inside by the rule, cut to the clip rectangle, in its screen-anchored pattern.
TEST_F(FillTest, RandomPolygonsFillExactlyTheInsideByTheRuleInTheirPattern) {
  const Framebuffer& screen = Screen();
  constexpr int background = 1;  // shows which pixels the fill left alone
  constexpr int ink = 9;
  std::mt19937 random(77);
  std::uniform_int_distribution<int> anyX(-60, 700);
  std::uniform_int_distribution<int> anyY(-60, 540);
  std::uniform_int_distribution<int> corners(3, 7);
  for (int round = 0; round < 60; ++round) {
    std::vector<PointType> points;
    const int shape = round % 4;
    if (shape == 0) {
      const int top = anyY(random);
      const int bottom = anyY(random);
      points = Square(round % 2 == 0 ? 0 : -40, top, round % 3 == 0 ? 639 : 700, bottom);
    } else if (shape == 1) {
      const int left = anyX(random);
      const int top = anyY(random);
      const int right = anyX(random);
      const int bottom = anyY(random);
      points = Square(left, top, right, bottom);
    } else if (shape == 2) {
      // Upright sides only: a staircase of rectangles' corners.
      const int left = anyX(random);
      const int right = anyX(random);
      points = {{left, anyY(random)},
                {right, anyY(random)},
                {right, anyY(random)},
                {(left + right) / 2, anyY(random)},
                {(left + right) / 2, anyY(random)},
                {left, anyY(random)}};
    } else {
      points.resize(static_cast<std::size_t>(corners(random)));
      for (PointType& p : points)
        p = {anyX(random), anyY(random)};
    }
    const bool clip = (round / 8) % 2 == 0;
    const int pattern = (round / 4) % 12;  // each pattern with every kind of shape
    SetViewPort(0, 0, 639, 479, true);
    SetLineStyle(solidLine, 0, 1);
    SetColor(background);
    SetFillStyle(solidFill, background);
    Fill(Square(0, 0, 639, 479));
    SetLineStyle(userBitLine, noPixels, 1);
    SetFillStyle(pattern, ink);
    const int vx = clip ? 0 : 30;
    const int vy = round % 3 == 0 ? 0 : 20;
    SetViewPort(vx, vy, 639, 479, clip);
    std::vector<PointType> relative = points;
    for (PointType& p : relative)
      p = {p.x - vx, p.y - vy};
    Fill(relative);

    const std::vector<bool> inside = Inside_By_Rule(points, screen.width, screen.height);
    const FillPattern& bits = Fill_Pattern(pattern);
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        const bool covered = inside[Pixel_Index(x, y, screen.width)] && y >= (clip ? vy : 0);
        const bool set = ((bits[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1U) != 0;
        const int expected = covered ? (set ? ink : 0) : background;
        ASSERT_EQ(screen.Pixel(0, x, y), expected)
            << "round " << round << " shape " << shape << " pattern " << pattern << " at " << x
            << "," << y;
      }
    }
  }
}

// Small polygons as the viewer's faces are and near them: triangles, quads,
// shapes that go down one way round and up the other, crossed and concave
// ones, across the clip rectangle's edges, in both one-colour patterns and
// the others, on both pages. Each fills exactly the inside by the rule, and
// nothing else anywhere changes.
TEST_F(FillTest, SmallPolygonsFillExactlyTheInsideByTheRuleOnEitherPage) {
  const Framebuffer& screen = Screen();
  constexpr int background = 1;
  constexpr int ink = 12;
  constexpr int margin = 2;
  constexpr int size = 40;
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> placeX(-30, 650);
  std::uniform_int_distribution<int> placeY(-30, 490);
  std::uniform_int_distribution<int> within(0, size);
  std::uniform_int_distribution<int> corners(3, 9);
  std::uniform_int_distribution<int> anyPattern(2, 11);
  for (int page = 0; page < 2; ++page) {
    SetActivePage(page);
    SetViewPort(0, 0, 639, 479, true);
    SetLineStyle(solidLine, 0, 1);
    SetColor(background);
    SetFillStyle(solidFill, background);
    Fill(Square(0, 0, 639, 479));
  }
  for (int round = 0; round < 600; ++round) {
    const int page = round % 2;
    SetActivePage(page);
    const int originX = placeX(random);
    const int originY = placeY(random);
    std::vector<PointType> points;
    const int shape = round % 5;
    if (shape == 0) {
      points.resize(3);
    } else if (shape == 1) {
      // Down the left of a box and up its right: monotone whatever the columns.
      const int a = within(random), b = within(random), c = within(random), d = within(random);
      points = {{within(random), std::min(a, b)},
                {within(random), std::max(a, b)},
                {within(random), std::max(c, d)},
                {within(random), std::min(c, d)}};
    } else if (shape == 2) {
      points = Square(0, 0, within(random), within(random));
    } else {
      points.resize(static_cast<std::size_t>(corners(random)));
    }
    if (shape == 0 || shape >= 3) {
      for (PointType& p : points)
        p = {within(random), within(random)};
    }
    for (PointType& p : points)
      p = {p.x + originX, p.y + originY};
    const int pattern = round % 3 == 2 ? anyPattern(random) : (round / 3) % 2;
    const bool clip = round % 4 != 3;
    const int vx = 40 + round % 7;
    const int vy = 30 + round % 5;
    const int vr = 600 - round % 11;
    const int vb = 450 - round % 13;
    SetViewPort(vx, vy, vr, vb, clip);
    SetLineStyle(userBitLine, noPixels, 1);
    SetFillStyle(pattern, ink);
    std::vector<PointType> relative = points;
    for (PointType& p : relative)
      p = {p.x - vx, p.y - vy};
    Fill(relative);

    // The rule in a window around the polygon, then the window made as before.
    const int left = std::max(0, originX - margin);
    const int top = std::max(0, originY - margin);
    const int right = std::min(screen.width - 1, originX + size + margin);
    const int bottom = std::min(screen.height - 1, originY + size + margin);
    if (left > right || top > bottom) continue;
    std::vector<PointType> shifted = points;
    for (PointType& p : shifted)
      p = {p.x - left, p.y - top};
    const std::vector<bool> inside = Inside_By_Rule(shifted, right - left + 1, bottom - top + 1);
    const FillPattern& bits = Fill_Pattern(pattern);
    // A polygon seen edge-on has no inside, whatever the rule's crossings.
    const bool flat = All_On_One_Line(points);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const bool shown = !flat && (!clip || (x >= vx && x <= vr && y >= vy && y <= vb));
        const bool covered = shown && inside[Pixel_Index(x - left, y - top, right - left + 1)];
        const bool set = ((bits[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1U) != 0;
        const int expected = covered ? (set ? ink : 0) : background;
        ASSERT_EQ(screen.Pixel(page, x, y), expected)
            << "round " << round << " shape " << shape << " pattern " << pattern << " at " << x
            << "," << y;
      }
    }
    SetViewPort(0, 0, 639, 479, true);
    SetFillStyle(solidFill, background);
    Fill(Square(left, top, right, bottom + 1));  // the lowest row is the outline's
  }
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(Pixels_On(page, background).size(),
              static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height))
        << "page " << page << " changed outside the polygons";
  }
}

// Convex faces as the viewer's are, in both turns from any first corner,
// with repeated corners and corners in the middle of a side, beside their
// near misses (a star, a side that turns back, a crossed quad), inside the
// clip rectangle and across its edges, in one colour. Each fills exactly the
// inside by the rule, and its outline is the very pixels of Line along its
// sides, drawn over it.
TEST_F(FillTest, ConvexPolygonsAndTheirNearMissesFillByTheRuleWithTheOutlineOfTheirSides) {
  const Framebuffer& screen = Screen();
  constexpr int ink = 12;
  constexpr int outline = 5;
  constexpr int vx = 20;
  constexpr int vy = 30;
  std::mt19937 random(9001);
  std::uniform_int_distribution<int> centreX(0, 620);
  std::uniform_int_distribution<int> centreY(10, 470);
  std::uniform_int_distribution<int> radius(0, 30);
  std::uniform_int_distribution<int> cornerCount(3, 8);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  for (int round = 0; round < 400; ++round) {
    const int cx = centreX(random);
    const int cy = centreY(random);
    std::vector<double> angles(static_cast<std::size_t>(cornerCount(random)));
    for (double& a : angles)
      a = angle(random);
    std::sort(angles.begin(), angles.end());
    // Round a circle, or with corners at random distances: convex or not.
    const int common = radius(random);
    const bool circle = round % 3 != 2;
    std::vector<PointType> points;
    for (const double a : angles) {
      const int r = circle ? common : radius(random);
      points.push_back(
          {cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a))});
    }
    const int kind = round % 8;
    if ((round / 8) % 2 == 1) std::reverse(points.begin(), points.end());
    if (kind == 2) points.insert(points.begin() + 1, points[1]);  // a repeated corner
    if (kind == 3 && points.size() >= 2) {
      // A corner halfway along a side, where it falls on a pixel.
      const PointType a = points[0];
      const PointType b = points[1];
      points.insert(points.begin() + 1, {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2});
    }
    if (kind == 4 && points.size() == 5) {
      points = {points[0], points[2], points[4], points[1], points[3]};  // a star
    }
    if (kind == 5) {
      // Beyond a corner along its side and back: a turn back on itself.
      const PointType a = points[0];
      const PointType b = points[1];
      points.insert(points.begin() + 2, {b.x + (b.x - a.x), b.y + (b.y - a.y)});
      points.insert(points.begin() + 3, b);
    }
    if (kind == 6 && points.size() >= 4) std::swap(points[1], points[2]);  // crossed
    std::rotate(points.begin(), points.begin() + round % static_cast<int>(points.size()),
                points.end());
    const int pattern = round % 5 == 0 ? emptyFill : solidFill;
    const unsigned style = round % 4 == 1 ? dashedLine : solidLine;
    std::vector<PointType> relative = points;
    for (PointType& p : relative)
      p = {p.x - vx, p.y - vy};
    // Page 1: the inside alone, then Line along every side.
    for (int page = 0; page < 2; ++page) {
      SetActivePage(page);
      SetViewPort(0, 0, 639, 479, true);
      SetFillStyle(solidFill, 1);
      SetColor(1);
      SetLineStyle(solidLine, 0, 1);
      Fill(Square(0, 0, 639, 479));
      SetViewPort(vx, vy, 639, 479, true);
      SetFillStyle(pattern, ink);
      SetColor(outline);
      SetLineStyle(page == 0 ? style : userBitLine, noPixels, 1);
      Fill(relative);
    }
    const std::vector<bool> inside = Inside_By_Rule(points, screen.width, screen.height);
    const bool flat = All_On_One_Line(points);
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        const bool covered = !flat && x >= vx && y >= vy && inside[Pixel_Index(x, y, screen.width)];
        const int expected = covered ? (pattern == solidFill ? ink : 0) : 1;
        ASSERT_EQ(screen.Pixel(1, x, y), expected)
            << "round " << round << " kind " << kind << " at " << x << "," << y;
      }
    }
    SetLineStyle(style, 0, 1);
    for (std::size_t i = 0; i < relative.size(); ++i) {
      const PointType a = relative[i];
      const PointType b = relative[(i + 1) % relative.size()];
      Line(a.x, a.y, b.x, b.y);
    }
    ASSERT_EQ(screen.pages[0], screen.pages[1]) << "round " << round << " kind " << kind;
  }
}

TEST_F(FillTest, RandomPolygonsDrawOnlyInsideTheClipRectangle) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> near(-300, 900);
  std::uniform_int_distribution<int> corners(0, 9);
  std::uniform_int_distribution<int> pattern(0, 11);
  for (int round = 0; round < 120; ++round) {
    const int x1 = near(random) & 255, y1 = near(random) & 127;
    const bool clip = round % 2 == 0;
    SetViewPort(x1 + 100, y1 + 100, x1 + 300, y1 + 250, clip);
    ClearDevice();
    SetFillStyle(pattern(random), 1 + round % 15);
    std::vector<PointType> points(static_cast<std::size_t>(corners(random)));
    for (PointType& p : points) {
      p = round % 3 == 0 ? PointType{anywhere(random), anywhere(random)}
                         : PointType{near(random), near(random)};
    }
    Fill(points);  // with clipping off, the sanitizers watch the screen's edges
    if (!clip) continue;
    for (const auto& [x, y] : Drawn()) {
      ASSERT_TRUE(x >= x1 + 100 && x <= x1 + 300 && y >= y1 + 100 && y <= y1 + 250)
          << "round " << round << " drew " << x << "," << y;
    }
  }
}

}  // namespace
