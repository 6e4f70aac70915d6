// The screen: graphics start-up, the layout with the 8-pixel font, the status
// line, and the pictures the viewer leaves on the shown page.
#include "viewer/screen.h"

#include <cstdio>
#include <iostream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "viewer_run.h"

namespace {

// The status line's calls, from its first SetViewPort to the one that puts
// the scene viewport back, leaving out the getters in between.
std::vector<std::string> Status_Calls(const std::vector<std::string>& calls) {
  std::vector<std::string> status;
  bool inside = false;
  for (const std::string& call : calls) {
    if (call.rfind("SetViewPort 0 0 ", 0) == 0) {
      inside = true;
      status.clear();
    }
    if (!inside) continue;
    const std::string_view name = Call_Name(call);
    if (name == "SetViewPort" || name == "ClearViewPort" || name == "SetColor" ||
        name == "OutTextXY" || name == "MoveTo" || name == "OutText") {
      status.push_back(call);
    }
    if (call.rfind("SetViewPort 0 20 ", 0) == 0) inside = false;
  }
  return status;
}

std::vector<std::string> Expected_Status(const std::string& mode, const std::string& name) {
  return {"SetViewPort 0 0 639 20 0",
          "ClearViewPort",
          "SetColor 15",
          "OutTextXY 0 0 \" 1-5 object  Rotate  Move  Viewpoint  Hide edges  Clear  Quit\"",
          "MoveTo 0 8",
          "OutText \"" + mode + "\"",
          "OutText \"" + name + "\"",
          "OutText \"  Dir: <arrow keys> <page up>: add Z  <page down>: subtract Z\"",
          "SetViewPort 0 20 639 479 1"};
}

TEST_F(ViewerTest, StatusLineAtStartNamesModeAndViewpoint) {
  Run("", "vga", true);
  EXPECT_EQ(Status_Calls(Calls()), Expected_Status("Move ", "Viewpoint"));
}

TEST_F(ViewerTest, StatusLineAfterRotateAndPyramid) {
  Run("R 3", "vga", true);
  EXPECT_EQ(Status_Calls(Calls()), Expected_Status("Rotate ", "Pyramid"));
}

// The status strip is rows 0 to 2 T + 4 = 20 with the 8-pixel font, and the
// scene viewport starts on its last row.
TEST_F(ViewerTest, ScreenLayoutWithTheEightPixelFont) {
  Run("");
  EXPECT_EQ(TextHeight(" "), 8);
  EXPECT_EQ(Strip_Bottom(), 20);
  ViewPortType viewport;
  GetViewSettings(viewport);
  EXPECT_EQ(viewport.x1, 0);
  EXPECT_EQ(viewport.y1, 20);
  EXPECT_EQ(viewport.x2, 639);
  EXPECT_EQ(viewport.y2, 479);
  EXPECT_TRUE(viewport.clip);
}

// Rows 0 to 19 belong to the status strip alone.
std::vector<std::uint8_t> Strip_Rows(const std::vector<std::uint8_t>& page) {
  return {page.begin(), page.begin() + 20 * 640};
}

// The strip is cleared whole on every call: "House" after "Hemisphere"
// leaves nothing of the longer name.
TEST_F(ViewerTest, ShorterNameLeavesNoRemnantOfALongerOne) {
  Run("4");
  const std::vector<std::uint8_t> houseAlone = Strip_Rows(Shown_Page());
  Run("2");
  const std::vector<std::uint8_t> hemisphere = Strip_Rows(Shown_Page());
  Run("2 4");
  const std::vector<std::uint8_t> houseAfterHemisphere = Strip_Rows(Shown_Page());
  EXPECT_NE(houseAlone, hemisphere);
  EXPECT_EQ(houseAfterHemisphere, houseAlone);
}

// A solid moved up into the strip is cut at the viewport: the strip keeps
// the status line as it was drawn.
TEST_F(ViewerTest, SceneIsClippedBelowTheStatusStrip) {
  Run("1");
  const std::vector<std::uint8_t> before = Strip_Rows(Shown_Page());
  Run("1 <Up>*8");
  EXPECT_EQ(Strip_Rows(Shown_Page()), before);
  // The cylinder's top now reaches row 19 of the screen: it was cut, not
  // missed. Row 20 is the viewport's first and shows it.
  bool drawnOnFirstRow = false;
  for (int x = 0; x < 640; ++x)
    drawnOnFirstRow = drawnOnFirstRow || Shown_Pixel(x, 20) != 0;
  EXPECT_TRUE(drawnOnFirstRow);
}

struct Corner {
  const char* what;
  int x;  // screen pixels
  int y;
  int colour;
};

// Corners of the start picture, worked out by hand: eye at (0, 0, 30)
// looking along -z, window width 2.0. On VGA (640 x 480, square pixels) a
// point (x, y, z) at depth d = 30 - z lands at column 319 + 320 x / d and
// viewport row 239 - 320 y / d, truncated; the viewport starts at screen
// row 20. The colour is that of the last edge drawn through the corner while
// the scene was built: style k has colour k with 16 colours.
const Corner vgaCorners[] = {
    // (-4, 7, 0): 319 - 42.67, 239 - 74.67
    {"cylinder, bottom of the seam", 276, 184, 1},
    // (-4, 7, 6) at depth 24: 319 - 53.33, 239 - 93.33
    {"cylinder, top of the seam", 265, 165, 1},
    // (-10, 7, 0): 319 - 106.67, 239 - 74.67
    {"cylinder, far side", 212, 184, 1},
    // (7, 13, 0): 319 + 74.67, 239 - 138.67
    {"hemisphere, pole", 393, 120, 3},
    // (13, 7, 0): 319 + 138.67, 239 - 74.67
    {"hemisphere, equator", 457, 184, 3},
    // (-15, 0, 0): 319 - 160, 239; last drawn by the fourth side, style 10
    {"pyramid, apex", 159, 259, 10},
    // (-11.5, -7, 3.5) at 26.5: 319 - 138.87, 239 + 84.53; third side, style 11
    {"pyramid, base corner C2", 180, 343, 11},
    // (-11.5, -7, -3.5) at 33.5: 319 - 109.85, 239 + 66.87; second side, style 10
    {"pyramid, base corner C1", 209, 325, 10},
    // (-4, -7, -4) at 34: 319 - 37.65, 239 + 65.88; front gable, style 6
    {"house, front floor corner", 281, 324, 6},
    // (4, -7, 4) at 26: 319 + 49.23, 239 + 86.15; back gable, style 6
    {"house, back floor corner", 368, 345, 6},
    // (0, -3, 4) at 26: 319, 239 + 36.92
    {"house, back ridge", 319, 295, 6},
    // (15, -12, 4) at 26: 319 + 184.62, 239 + 147.69
    {"plane, near bottom", 503, 406, 7},
    // (15, -3, -4) at 34: 319 + 141.18, 239 + 28.24
    {"plane, far top", 460, 287, 7},
};

class StartPicture : public ViewerTest {
 protected:
  void Expect_Corners(std::span<const Corner> corners) {
    for (const Corner& corner : corners) {
      SCOPED_TRACE(corner.what);
      EXPECT_EQ(Shown_Pixel(corner.x, corner.y), corner.colour);
    }
  }
};

TEST_F(StartPicture, CornersOnVga) {
  ASSERT_EQ(Vga_Adapter().width, 640);
  ASSERT_EQ(Vga_Adapter().height, 480);
  ASSERT_EQ(Vga_Adapter().xAspect, Vga_Adapter().yAspect);
  Run("");
  Expect_Corners(vgaCorners);
  // The background between the solids stays clear.
  EXPECT_EQ(Shown_Pixel(319, 259), 0);
  EXPECT_EQ(Shown_Pixel(100, 100), 0);
}

// Non-square pixels: a world unit down the screen is Xasp / Yasp of one
// across, so that the picture keeps its proportions.
TEST_F(StartPicture, PoleOnEgaAndHercules) {
  // EGA: 640 x 350, Xasp / Yasp = 0.7292, 16 colours. Centre (319, 174);
  // the pole at depth 30 is 320 * 0.7292 * 13 / 30 = 101.12 rows above it.
  ASSERT_EQ(Ega_Adapter().height, 350);
  ASSERT_EQ(Ega_Adapter().xAspect, 7292);
  Run("", "ega");
  const Corner egaPole[] = {{"hemisphere, pole", 393, 20 + 72, 3}};
  Expect_Corners(egaPole);
  // Hercules: 720 x 348, Xasp / Yasp = 0.6444, 2 colours. Centre (359, 173),
  // 360 pixels per unit: column 359 + 360 * 7 / 30 = 443, row
  // 173 - 360 * 0.6444 * 13 / 30 = 173 - 100.53.
  ASSERT_EQ(Herc_Adapter().width, 720);
  ASSERT_EQ(Herc_Adapter().xAspect, 6444);
  Run("", "herc");
  const Corner hercPole[] = {{"hemisphere, pole", 443, 20 + 72, 1}};
  Expect_Corners(hercPole);
}

// A full redraw draws each solid's edges in list order, so where edges of
// different colours meet the last one differs from the building order: the
// pyramid's corner C1 was last drawn by its second side (colour 10) while
// building, but by the oldest base edge, C4 to C1 (colour 11, from the first
// side), in a redraw.
TEST_F(StartPicture, FullRedrawDiffersFromBuildingWhereColoursMeet) {
  Run("");
  EXPECT_EQ(Shown_Pixel(209, 325), 10);
  Run("<F1>");
  EXPECT_EQ(Shown_Pixel(209, 325), 11);
}

// After a flip the page drawn on is the page shown: a solid moved after a
// full redraw changes the shown page, and the hidden one keeps the picture
// it had before the flip (the start picture here).
TEST_F(StartPicture, AfterAFlipDrawingGoesToTheShownPage) {
  Run("<F1> 3 <Right> v");
  const Framebuffer& screen = Screen();
  ASSERT_EQ(screen.visualPage, 1);
  EXPECT_EQ(screen.activePage, 1);
  // The apex, one unit right: 319 + 320 * (-14) / 30 = 169.67. Drawn plain
  // again, the side edge C4 to apex (colour 10) is the last through it.
  EXPECT_EQ(screen.Pixel(1, 169, 259), 10);
  EXPECT_EQ(screen.Pixel(1, 159, 259), 0);
  EXPECT_EQ(screen.Pixel(0, 159, 259), 10);
  EXPECT_EQ(screen.Pixel(0, 169, 259), 0);
}

struct ClearCase {
  const char* adapter;
  const char* keys;  // moves and turns of solids and the eye, ending in "c"
  const char* mode;  // the mode key in force at the "c", if any
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.adapter << " " << c.keys;
}

const char* const movesAndTurns =
    "3 <Up> <Right> r <Left> <PgUp> 2 <Down> <Right> v <PgUp> <Right> 5 <Left>";

const ClearCase clearCases[] = {
    {"vga", "c", "r"},   {"cga", "c", "r"},        {"herc", "c", "r"},
    {"vga", "m c", "m"}, {"ega", "m <Up> c", "m"},
};

class ClearRestores : public ViewerTest, public ::testing::WithParamInterface<ClearCase> {};

// "C" after moving and turning solids and the eye shows exactly what a fresh
// start shows after one full redraw in the same mode.
TEST_P(ClearRestores, SamePixelsAsAFreshStartAndOneFullRedraw) {
  const ClearCase& c = GetParam();
  Run(std::string(movesAndTurns) + " " + c.keys, c.adapter);
  const std::vector<std::uint8_t> afterClear = Shown_Page();
  // An ignored extended key with the viewpoint selected: one full redraw.
  Run(std::string(c.mode) + " <F1>", c.adapter);
  const std::vector<std::uint8_t> fresh = Shown_Page();
  EXPECT_TRUE(afterClear == fresh);
  // With 16 colours the start picture itself differs from a full redraw,
  // where edges of different colours meet; with two, every edge is colour 1.
  if (Screen().adapter->colours == 16) {
    Run(c.mode, c.adapter);
    EXPECT_FALSE(Shown_Page() == fresh);
  }
}

INSTANTIATE_TEST_SUITE_P(Viewer, ClearRestores, ::testing::ValuesIn(clearCases));

TEST_F(ViewerTest, NoDisplayWritesTheLineAndEndsWithCodeOne) {
  ::testing::internal::CaptureStdout();
  const RunEnd end = Run("", "none", true);
  std::cout.flush();
  std::fflush(stdout);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.exitCode, 1);
  EXPECT_EQ(printed, "Graphics init error: Graphics hardware not detected\n");
  EXPECT_EQ(Count_Calls(Calls(), "ReadKey"), 0);
}

}  // namespace
