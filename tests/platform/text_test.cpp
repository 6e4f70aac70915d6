// Text: placement, the current position, clipping and the font.
#include <climits>
#include <set>
#include <string>

#include "platform/font.h"
#include "raster_fixture.h"

namespace {

// The smallest box around a set of pixels.
struct Box {
  // Starts inside out, so the first pixel sets all four sides; an empty set leaves left greater
  // than right.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};
Box Box_Of(const PixelSet& pixels) {
  Box box;
  for (const auto& [x, y] : pixels) {
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

using Text = RasterTest;

TEST_F(Text, EveryCharacterIsEightPixelsSquare) {
  EXPECT_EQ(TextHeight(" "), 8);
  EXPECT_EQ(TextHeight("any text"), 8);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("Pyramid"), 56);
}

struct PlacementCase {
  int viewportX, viewportY;
  int x, y;
};

// WithParamInterface instead of TestWithParam, because RasterTest already brings in testing::Test
// and a second copy of that base would be ambiguous.
class TextPlacement : public RasterTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(TextPlacement, PutsTheTopLeftCornerOfTheFirstCellAtThePoint) {
  const PlacementCase& c = GetParam();
  SetViewPort(c.viewportX, c.viewportY, 639, 479, true);
  SetColor(14);
  OutTextXY(c.x, c.y, "HH");
  const Box box = Box_Of(Pixels_Of(14));
  // For the case {50, 60, 5, 3} the cells start at (55, 63) and end at column 70, so the right
  // stroke of the second H lies in columns 68 to 70.
  const int left = c.viewportX + c.x;
  const int top = c.viewportY + c.y;
  // "H" has strokes in its top row and on both sides; the cells are 8 wide.
  EXPECT_GE(box.left, left);
  EXPECT_LE(box.left, left + 1);
  EXPECT_EQ(box.top, top);
  EXPECT_LE(box.right, left + 15);
  EXPECT_GE(box.right, left + 13);
  EXPECT_LE(box.bottom, top + 7);
  EXPECT_EQ(Drawn(), Pixels_Of(14));
}

INSTANTIATE_TEST_SUITE_P(Text, TextPlacement,
                         testing::Values(PlacementCase{0, 0, 0, 0}, PlacementCase{0, 0, 100, 37},
                                         PlacementCase{0, 20, 0, 0}, PlacementCase{50, 60, 5, 3}));

TEST_F(Text, OutTextStartsAtTheCurrentPositionAndLeavesItBehindTheText) {
  SetColor(15);
  OutTextXY(0, 8, "Move Viewpoint");
  // The reference is written in one call; the two OutText calls below must give the same page.
  // Five characters move the position by 40, nine more by 72, to 112.
  const std::vector<std::uint8_t> whole(Screen().pages[0]);
  ClearDevice();
  MoveTo(0, 8);
  OutText("Move ");
  EXPECT_EQ(GetX(), 40);
  EXPECT_EQ(GetY(), 8);
  OutText("Viewpoint");
  EXPECT_EQ(GetX(), 112);
  EXPECT_EQ(Screen().pages[0], whole);
  OutTextXY(300, 300, "elsewhere");
  EXPECT_EQ(GetX(), 112) << "OutTextXY leaves the position alone";
}

TEST_F(Text, IsCutAtTheViewportWithClippingOnAndAtTheScreenWithout) {
  SetColor(15);
  // A viewport of 20 by 8 pixels. The text covers columns 96 to 143 and rows 97 to 104, so it
  // crosses the left, top and right sides.
  SetViewPort(100, 100, 119, 107, true);
  OutTextXY(-4, -3, "WWWWWW");
  const Box clipped = Box_Of(Drawn());
  EXPECT_GE(clipped.left, 100);
  EXPECT_LE(clipped.right, 119);
  EXPECT_GE(clipped.top, 100);
  EXPECT_LE(clipped.bottom, 107);
  ClearDevice();
  SetViewPort(100, 100, 119, 107, false);
  OutTextXY(-4, -3, "WWWWWW");
  const Box unclipped = Box_Of(Drawn());
  EXPECT_LT(unclipped.left, 100);
  EXPECT_GT(unclipped.right, 119);
}

TEST_F(Text, FarAwayOrEndlessTextIsHarmless) {
  SetViewPort(0, 0, 639, 479, false);
  const std::string longText(100000, 'A');
  // The text is 800000 pixels wide. From INT_MAX its end passes the range of int; from -799990 its
  // last column is 9, so a few columns are on the screen.
  for (const auto& [x, y] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MIN, INT_MIN},
                             std::pair{INT_MIN, 0}, std::pair{-799990, 0}}) {
    OutTextXY(x, y, longText);
  }
  const Box box = Box_Of(Drawn());
  EXPECT_GE(box.left, 0) << "only the end of the last text reaches the screen";
  EXPECT_LE(box.right, 639);
  MoveTo(INT_MAX - 10, 0);
  OutText(longText);
  EXPECT_EQ(GetX(), INT_MAX) << "the position saturates, it never wraps";
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyphAndKeepsItsCellEdgesClear) {
  std::set<Glyph> seen;
  for (int c = 33; c < 127; ++c) {
    const Glyph& glyph = Font_Glyph(static_cast<unsigned char>(c));
    bool inked = false;
    for (const std::uint8_t row : glyph) {
      inked = inked || row != 0;
      // 0x81 is the first and last column of the cell: with both blank, neighbouring characters
      // stay at least two columns apart.
      EXPECT_EQ(row & 0x81, 0) << "character " << c << " touches its neighbours";
    }
    EXPECT_TRUE(inked) << "character " << c;
    EXPECT_TRUE(seen.insert(glyph).second) << "character " << c << " looks like another";
  }
  // Codes outside 33 to 126 are given a blank cell, here sampled on both sides of that range.
  for (const int blank : {0, 10, 32, 127, 200, 255}) {
    for (const std::uint8_t row : Font_Glyph(static_cast<unsigned char>(blank)))
      EXPECT_EQ(row, 0);
  }
}

}  // namespace
