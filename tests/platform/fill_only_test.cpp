// FillOnly: FillPoly's inside without its outline; FillOnlyKeeping: the same
// but for the kept pixels that show colour 0; SetFillShade: a dither of two
// colours in the share its level asks for.
#include <vector>

#include "platform/fill_patterns.h"
#include "tests/platform/raster_fixture.h"

namespace {

using FillOnlyTest = RasterTest;

TEST_F(FillOnlyTest, FillsTheInsideOfFillPolyAndNotItsOutline) {
  const std::vector<std::vector<PointType>> polygons = {
      {{10, 10}, {90, 20}, {40, 70}},                    // convex, inside the screen
      {{-30, 5}, {60, 40}, {10, 90}, {30, 40}},          // concave, cut by the edge
      {{100, 100}, {200, 100}, {100, 200}, {200, 200}},  // crossing itself
      {{300, 300}, {340, 300}},                          // no inside
  };
  for (const std::vector<PointType>& corners : polygons) {
    const int n = static_cast<int>(corners.size());
    ClearDevice();
    SetFillStyle(solidFill, 3);
    SetColor(3);
    FillPoly(n, corners.data());
    const PixelSet whole = Pixels_Of(3);
    ClearDevice();
    SetColor(5);
    FillPoly(n, corners.data());
    const PixelSet outline = Pixels_Of(5);
    ClearDevice();
    FillOnly(n, corners.data());
    const PixelSet inside = Pixels_Of(3);
    EXPECT_TRUE(Pixels_Of(5).empty());
    // The inside and the outline are FillPoly's whole picture.
    PixelSet both = inside;
    both.insert(outline.begin(), outline.end());
    EXPECT_EQ(both, whole);
  }
}

TEST_F(FillOnlyTest, KeepingLeavesTheKeptPixelsInColourZeroAndFillsTheRest) {
  // A triangle over a line in colour 0 along its first side and a dot of
  // another colour; the kept pixels: two on the line, the dot, one outside the
  // triangle and one off the screen. In a viewport, as the painter draws.
  SetViewPort(20, 10, 400, 300, true);
  const PointType triangle[] = {{10, 10}, {90, 10}, {50, 60}};
  const PointType kept[] = {{30, 10}, {31, 10}, {50, 30}, {200, 200}, {-500, 10}};
  const auto page = [&](bool keeping) {
    ClearDevice();
    SetFillStyle(solidFill, 14);
    const PointType all[] = {{0, 0}, {300, 0}, {300, 250}, {0, 250}};
    FillOnly(4, all);
    SetColor(0);
    Line(10, 10, 90, 10);
    PutPixel(50, 30, 4);
    SetFillShade(8, 9, 1);
    if (keeping) {
      FillOnlyKeeping(3, triangle, 5, kept);
    } else {
      FillOnly(3, triangle);
    }
    PixelSet pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (GetPixel(x - 20, y - 10) == 0) pixels.insert({x, y});
      }
    }
    return pixels;
  };
  const PixelSet filled = page(false);
  PixelSet expected = filled;
  expected.insert({20 + 30, 10 + 10});
  expected.insert({20 + 31, 10 + 10});
  EXPECT_EQ(page(true), expected);
  EXPECT_NE(GetPixel(50, 30), 4) << "a kept pixel in another colour is filled";
  // Nothing kept: FillOnly's pixels.
  const PixelSet none = page(false);
  EXPECT_EQ(none, filled);
  SetViewPort(0, 0, 639, 479, true);
}

TEST_F(FillOnlyTest, AShadeSetsItsShareOfEveryTileInItsColourAndTheRestInTheOther) {
  const PointType square[] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
  for (const int level : {0, 1, 5, 8, 15, 16}) {
    ClearDevice();
    SetFillShade(level, 9, 1);
    FillOnly(4, square);
    // Every 4 x 4 square of the 64 x 64 pixels at the top left of the inside.
    int ink = 0;
    int back = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        ink += GetPixel(x, y) == 9 ? 1 : 0;
        back += GetPixel(x, y) == 1 ? 1 : 0;
      }
    }
    EXPECT_EQ(ink, level * 256) << level;
    EXPECT_EQ(back, (maxShade - level) * 256) << level;
  }
  // Each level's pixels are those of the level below and one more.
  for (int level = 1; level <= maxShade; ++level) {
    int added = 0;
    for (int row = 0; row < 8; ++row) {
      const int below = Shade_Pattern(level - 1)[static_cast<std::size_t>(row)];
      const int at = Shade_Pattern(level)[static_cast<std::size_t>(row)];
      EXPECT_EQ(below & ~at, 0) << level;
      added += __builtin_popcount(static_cast<unsigned>(at & ~below));
    }
    EXPECT_EQ(added, 4) << level;  // one in each 4 x 4 square of the tile
  }
  // SetFillStyle takes the fill back to its patterns, their clear bits in 0.
  ClearDevice();
  SetFillStyle(2, 4);
  FillOnly(4, square);
  EXPECT_EQ(Pixels_Of(4).size() + Pixels_Of(0).size(), 640u * 480u);
  SetFillShade(17, 9, 1);
  EXPECT_EQ(GraphResult(), grError);
}

}  // namespace
