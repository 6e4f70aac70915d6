// Pages as SVG pictures, built from the calls, rasterised by rsvg-convert and
// compared with the raster's own pixels.
#include "pictures/svg_picture.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/pictures.h"

namespace {

struct Drawing {
  const char* name;
  std::function<void()> draw;
  // Differing pixels allowed per thousand drawn: lines that are not upright
  // meet halfway ties the renderer may round the other way, and an inside
  // whose right side falls on pixel centres keeps them only in the raster
  // (where a dashed outline leaves them open); the rest agrees exactly.
  int perThousand;
};

void Lines_In_Every_Style() {
  const unsigned styles[] = {solidLine, dottedLine, centerLine, dashedLine, userBitLine};
  for (unsigned k = 0; k < 5; ++k) {
    SetColor(2 * static_cast<int>(k) + 5);
    SetLineStyle(styles[k], 0x8D71, 1);  // the pattern counts for the user style only
    const int cx = 64 + static_cast<int>(k) * 124;
    const int cy = 120;
    // Every direction, steep and flat, each from its own end.
    const int ends[][2] = {{50, 0},   {50, 17},  {50, 50},  {17, 50},   {0, 50},    {-17, 50},
                           {-50, 50}, {-50, 17}, {-50, 0},  {-50, -17}, {-50, -50}, {-17, -50},
                           {0, -50},  {17, -50}, {50, -50}, {50, -17}};
    for (const auto& end : ends)
      Line(cx, cy, cx + end[0], cy + end[1]);
    Line(cx, 300, cx, 300);  // a single point
    Line(cx - 50, 320, cx + 50, 320);
    Line(cx - 50, 340, cx + 50, 341);
  }
}

void Upright_Lines_In_Every_Style() {
  const unsigned styles[] = {solidLine, dottedLine, centerLine, dashedLine, userBitLine};
  for (unsigned k = 0; k < 5; ++k) {
    SetColor(2 * static_cast<int>(k) + 3);
    SetLineStyle(styles[k], 0x8D71, 1);
    const int x = 20 + static_cast<int>(k) * 120;
    Line(x, 20, x + 100, 20);
    Line(x + 100, 40, x, 40);
    Line(x, 60, x, 400);
    Line(x + 10, 400, x + 10, 60);
    Line(x + 20, 200, x + 20, 200);
  }
}

void Polygons_In_Every_Pattern() {
  for (int pattern = 0; pattern <= 11; ++pattern) {
    SetFillStyle(pattern, (2 * pattern + 3) % 16);
    SetColor(pattern % 3 == 0 ? 0 : 15);
    SetLineStyle(pattern % 2 == 0 ? solidLine : dashedLine, 0, 1);
    const int x = 10 + (pattern % 6) * 105;
    const int y = 10 + (pattern / 6) * 150;
    const PointType box[] = {{x, y}, {x + 90, y}, {x + 90, y + 60}, {x, y + 60}};
    FillPoly(4, box);
    const PointType upright[] = {{x, y + 70}, {x + 40, y + 70}, {x + 40, y + 130}, {x, y + 130}};
    FillPoly(4, upright);
  }
  // A bow tie: the crossed middle is inside once, even-odd.
  SetFillStyle(1, 5);
  const PointType bowTie[] = {{10, 320}, {110, 320}, {10, 400}, {110, 400}};
  FillPoly(4, bowTie);
  // Seen edge-on: only the outline; two corners and one corner: a line, a point.
  const PointType edgeOn[] = {{130, 320}, {170, 320}, {210, 320}};
  FillPoly(3, edgeOn);
  const PointType twoCorners[] = {{130, 340}, {230, 340}};
  FillPoly(2, twoCorners);
  const PointType oneCorner[] = {{130, 360}};
  FillPoly(1, oneCorner);
  // Shades of two colours, filled alone: no outline.
  for (const int level : {0, 5, 8, 16}) {
    SetFillShade(level, 9, 1);
    const int x = 250 + level * 20;
    const PointType shaded[] = {{x, 320}, {x + 30, 330}, {x + 10, 400}};
    FillOnly(3, shaded);
  }
  SetFillStyle(3, 12);
  const PointType patterned[] = {{580, 320}, {630, 320}, {630, 400}};
  FillOnly(3, patterned);
  // Over a line, keeping two of its pixels and one that is not black.
  SetColor(0);
  Line(250, 420, 330, 420);
  SetFillShade(6, 10, 2);
  const PointType over[] = {{250, 420}, {330, 420}, {290, 460}};
  const PointType kept[] = {{260, 420}, {300, 420}, {290, 440}};
  FillOnlyKeeping(3, over, 3, kept);
}

void Slanted_Polygons() {
  SetColor(15);
  for (int pattern = 1; pattern <= 11; ++pattern) {
    SetFillStyle(pattern, 2 * pattern - 1);
    const int x = 10 + (pattern % 6) * 105;
    const int y = 30 + (pattern / 6) * 200;
    const PointType face[] = {{x + 10, y}, {x + 95, y + 37}, {x + 60, y + 160}, {x, y + 90}};
    FillPoly(4, face);
  }
}

void Text_And_Pixels() {
  SetColor(13);
  OutTextXY(3, 5, "Hide edges  1-5 object \"quoted\" \\");
  MoveTo(10, 30);
  OutText("first");
  OutText(" then");
  for (int i = 0; i < 50; ++i)
    PutPixel(100 + i, 100 + (i * 7) % 23, i % 16);
}

void Viewport_Cuts() {
  SetViewPort(100, 80, 400, 300, true);
  SetColor(9);
  Line(-50, -50, 500, 400);
  Line(-20, 100, 600, 100);
  SetFillStyle(8, 7);
  const PointType across[] = {{-40, 150}, {200, -30}, {350, 250}};
  FillPoly(3, across);
  SetColor(15);
  OutTextXY(280, 210, "cut at the edge");
  PutPixel(-1, 0, 15);
  PutPixel(0, 0, 15);
  ClearViewPort();
  Line(0, 0, 300, 220);
  // Clip off: drawing reaches the screen's edges.
  SetViewPort(100, 80, 400, 300, false);
  Line(-100, 0, 600, 10);
}

void Cleared_Then_Drawn() {
  SetColor(15);
  Line(0, 0, 600, 400);
  ClearDevice();
  SetColor(11);
  Line(0, 400, 600, 0);
}

class SvgAgainstRaster : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!Can_Rasterise_Svg()) GTEST_SKIP() << "rsvg-convert is not installed (tools/setup --tests)";
    Reset_Graphics();
    display_.Listen(&svg_);
    Start_Memory_Graphics(display_);
    path_ = testing::TempDir() + "page_" + std::to_string(getpid()) + ".svg";
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    Stop_Memory_Graphics();
  }

  // Differing pixels of the page's SVG, rasterised, against the page.
  long Unlike(int page) {
    EXPECT_TRUE(svg_.Write(path_, Screen(), page));
    const std::optional<RgbPicture> picture = Rasterise_Svg(path_, Screen().width, Screen().height);
    EXPECT_TRUE(picture.has_value());
    return picture ? Pixels_Unlike(*picture, Screen(), page) : -1;
  }

  static long Drawn_Pixels(int page) {
    long drawn = 0;
    for (const std::uint8_t pixel : Screen().pages[static_cast<std::size_t>(page)])
      drawn += pixel != 0 ? 1 : 0;
    return drawn;
  }

  MemoryDisplay display_{GetParam()};
  SvgPicture svg_;
  std::string path_;
};

TEST_P(SvgAgainstRaster, DrawsThePixelsOfEveryKindOfCall) {
  const Drawing drawings[] = {
      {"lines in every style and direction", &Lines_In_Every_Style, 30},
      {"upright lines in every style", &Upright_Lines_In_Every_Style, 0},
      {"polygons in every pattern", &Polygons_In_Every_Pattern, 5},
      {"slanted polygons", &Slanted_Polygons, 10},
      {"text and pixels", &Text_And_Pixels, 0},
      {"viewport cuts", &Viewport_Cuts, 10},
      {"cleared, then drawn", &Cleared_Then_Drawn, 30},
  };
  for (const Drawing& drawing : drawings) {
    SCOPED_TRACE(drawing.name);
    ClearDevice();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    SetLineStyle(solidLine, 0, 1);
    drawing.draw();
    const long drawn = Drawn_Pixels(0);
    ASSERT_GT(drawn, 0);
    EXPECT_LE(Unlike(0) * 1000, drawing.perThousand * drawn) << drawn << " pixels drawn";
  }
}

TEST_P(SvgAgainstRaster, EachPageHoldsTheCallsDrawnOnIt) {
  if (Screen().adapter->pages < 2) GTEST_SKIP() << "one page";
  SetColor(15);
  OutTextXY(10, 10, "page 0");
  SetActivePage(1);
  SetFillStyle(9, 2);
  const PointType box[] = {{50, 50}, {300, 50}, {300, 200}, {50, 200}};
  FillPoly(4, box);
  SetActivePage(0);
  SetVisualPage(1);
  EXPECT_EQ(Unlike(0), 0);
  EXPECT_EQ(Unlike(1), 0);
}

TEST_P(SvgAgainstRaster, AMissingPageOrFileIsRefusedWithAReason) {
  const WriteResult nowhere = svg_.Write("/nonexistent-directory/page.svg", Screen(), 0);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_FALSE(nowhere.error.empty());
  const WriteResult noPage = svg_.Write(path_, Screen(), 2);
  EXPECT_NE(noPage.error.find("page 2"), std::string::npos) << noPage.error;
}

INSTANTIATE_TEST_SUITE_P(Svg, SvgAgainstRaster, testing::Values("vga", "ega", "cga", "herc"));

}  // namespace
