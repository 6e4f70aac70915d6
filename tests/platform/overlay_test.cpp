// Outlines laid over a copy of a page: the raster's own outline pixels, and
// nothing of the page, the state or the call record touched.
#include "platform/overlay.h"

#include "raster_fixture.h"

namespace {

using Overlay = RasterTest;

TEST_F(Overlay, DrawsTheOutlineFillPolyDrawsOnTheCopyOnly) {
  SetViewPort(40, 30, 300, 200, true);
  const std::vector<std::vector<PointType>> shapes = {
      {{10, 10}, {200, 40}, {120, 150}, {-30, 90}},  // cut at the viewport's left
      {{50, 60}, {90, 60}},                          // two corners: one side
      {{70, 80}},                                    // one corner: one pixel
      {{100, 100}, {400, 120}, {150, 300}},          // cut at the right and bottom
  };
  for (const auto& corners : shapes) {
    ClearDevice();
    SetColor(3);
    SetLineStyle(dashedLine, 0, 1);
    const std::vector<std::uint8_t> before = Screen().pages[0];
    display_.Start_Recording();
    display_.Clear_Calls();
    std::vector<std::uint8_t> copy = before;
    Overlay_Outline(copy, corners, 14);
    EXPECT_TRUE(display_.Calls().empty());
    EXPECT_EQ(Screen().pages[0], before);
    EXPECT_EQ(GetColor(), 3);

    // The same outline drawn by the raster, solid, in the colour.
    SetLineStyle(solidLine, 0, 1);
    SetColor(14);
    SetFillStyle(emptyFill, 0);
    FillPoly(static_cast<int>(corners.size()), corners.data());
    EXPECT_EQ(copy, Screen().pages[0]) << corners.size() << " corners";
  }
}

}  // namespace
