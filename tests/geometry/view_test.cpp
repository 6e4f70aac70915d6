// The view state, its setters and lazy recomputation, and the projection of
// points onto a 640 x 480 screen.
#include "geometry/view.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "platform/adapter.h"
#include "platform/graphics.h"

namespace {

using ViewTest = GraphicsTest;

// The viewer's setting: window 2.0, centre in the middle, eye at (0, 0, 30).
void Use_Viewer_Setting() {
  // The scale is the viewport's width over the window's: 640 / 2.0 = 320 pixels for one unit at
  // depth 1. The cases below are worked out from this.
  Set_Window(2.0);
  Set_Centre(319, 239);
  Set_Viewpoint(0, 0, 30);
}

// Project_Point overwrites its argument with screen x, screen y and depth, so the point is taken
// by value and the caller's copy stays in world coordinates.
Vec3 Projected(Vec3 p) {
  Project_Point(p);
  return p;
}

void Expect_Vec_Eq(const Vec3& actual, const Vec3& expected) {
  // EXPECT_DOUBLE_EQ allows a few units in the last place, enough for the rounding of a scale and
  // a division.
  EXPECT_DOUBLE_EQ(actual.x, expected.x);
  EXPECT_DOUBLE_EQ(actual.y, expected.y);
  EXPECT_DOUBLE_EQ(actual.z, expected.z);
}

TEST_F(ViewTest, InitialValues) {
  const ViewState& v = View();
  EXPECT_TRUE(v.Wire_Frame);
  EXPECT_EQ(v.Eye_Pos, (Vec3{0, 0, 0}));
  EXPECT_EQ(v.View_Dir, (Vec3{0, 0, -1}));
  EXPECT_EQ(v.View_Up, (Vec3{0, 1, 0}));
  EXPECT_EQ(v.Window_Width, 1.0);
  EXPECT_EQ(v.Centre_X, 0);
  EXPECT_EQ(v.Centre_Y, 0);
  EXPECT_TRUE(v.Perspective);
  EXPECT_TRUE(v.View_Changed);
  EXPECT_EQ(v.Pattern_1, 1);
  EXPECT_EQ(v.Colour_1, 15);
  EXPECT_EQ(v.Pattern_2, 1);
  EXPECT_EQ(v.Colour_2, 15);
}

TEST_F(ViewTest, InitialStateProjectsThroughAWindowOfWidthOne) {
  // The eye is at the origin looking down -z, so the depth is 2 and the scale 640 / 1.0: x is 640
  // * 1 / 2 = 320, and y has the opposite sign because screen rows count downwards.
  Expect_Vec_Eq(Projected({1, 1, -2}), {320, -320, 2});
}

TEST_F(ViewTest, ViewerSettingCases) {
  struct Case {
    std::string name;
    Vec3 world, projected;
  };
  // At depth 30 three units make 320 * 3 / 30 = 32 pixels: 319 + 32 = 351 to the right, 239 - 32 =
  // 207 upwards. The last case lands at row -81, so a projected point is not clipped to the
  // screen.
  const std::vector<Case> cases = {
      {"origin at the centre", {0, 0, 0}, {319, 239, 30}},
      {"x to the right", {3, 0, 0}, {351, 239, 30}},
      {"world up is screen up", {0, 3, 0}, {319, 207, 30}},
      {"depth 0.5: undivided", {0, 0, 29.5}, {319, 239, 0.5}},
      {"behind the eye: undivided, negative depth", {0, 0, 40}, {319, 239, -10}},
      {"depth exactly 1.0", {1, 1, 29}, {639, -81, 1}},
  };
  Use_Viewer_Setting();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect_Vec_Eq(Projected(c.world), c.projected);
  }
}

TEST_F(ViewTest, ParallelProjectionIgnoresDepth) {
  Use_Viewer_Setting();
  Set_Modes(false, false);
  // Without the division by depth x is 319 + 320 * 3 = 1279 at any distance; only the reported
  // depth changes, from 30 to 1000.
  Expect_Vec_Eq(Projected({3, 0, 0}), {1279, 239, 30});
  Expect_Vec_Eq(Projected({3, 0, -970}), {1279, 239, 1000});
}

TEST_F(ViewTest, ScaleComesFromTheViewportInForceWhenTheViewIsRecomputed) {
  Use_Viewer_Setting();
  Expect_Vec_Eq(Projected({3, 0, 0}), {351, 239, 30});
  // A narrower viewport alone changes nothing until the view is recomputed.
  SetViewPort(0, 0, 319, 479, false);
  Expect_Vec_Eq(Projected({3, 0, 0}), {351, 239, 30});
  // Setting the same window again still marks the view changed. The scale is then 320 / 2.0 = 160,
  // and the 32 pixels become 16: 319 + 16 = 335.
  Set_Window(2.0);
  Expect_Vec_Eq(Projected({3, 0, 0}), {335, 239, 30});
  ViewPortType port;
  GetViewSettings(port);
  EXPECT_TRUE(port.clip) << "a recomputation switches clipping on";
  EXPECT_EQ(port.x2, 319);
}

TEST_F(ViewTest, WhichSettersMarkTheViewChanged) {
  struct Case {
    std::string name;
    std::function<void()> setter;
    bool marks;
  };
  const std::vector<Case> cases = {
      {"Set_Viewpoint", [] { Set_Viewpoint(1, 2, 3); }, true},
      {"Set_Window", [] { Set_Window(3.0); }, true},
      {"Set_Modes, perspective changed", [] { Set_Modes(false, false); }, true},
      {"Set_Modes, perspective unchanged", [] { Set_Modes(true, true); }, false},
      {"Set_View_Orientation",
       [] {
         Set_View_Orientation({1, 0, 0}, {0, 1, 0});
       },
       true},
      {"Set_Centre", [] { Set_Centre(100, 100); }, false},
      {"Set_Face_Style", [] { Set_Face_Style(2, 3, 4, 5); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_View();
    // Reset_View leaves the view marked as changed, so the mark has to be cleared first or it
    // could not tell which setter sets it.
    Compute_View();
    ASSERT_FALSE(View().View_Changed);
    c.setter();
    EXPECT_EQ(View().View_Changed, c.marks);
  }
}

TEST_F(ViewTest, ProjectionRecomputesAfterAChangeAndAppliesTheCentreAtOnce) {
  Use_Viewer_Setting();
  // The result is dropped; the call brings the view up to date, so that the next setter has a
  // finished computation to invalidate.
  Projected({0, 0, 0});
  Set_Viewpoint(3, 0, 30);
  // The eye has moved sideways with the point, which is now straight ahead and so falls on the
  // centre.
  Expect_Vec_Eq(Projected({3, 0, 0}), {319, 239, 30});
  EXPECT_FALSE(View().View_Changed);
  Set_Centre(100, 50);
  Expect_Vec_Eq(Projected({3, 0, 0}), {100, 50, 30});
}

TEST_F(ViewTest, SetModesSwitchesWireFrameOffForHidden) {
  // The first argument asks for hidden lines, the second for perspective.
  Set_Modes(true, true);
  EXPECT_FALSE(View().Wire_Frame);
  Set_Modes(false, true);
  EXPECT_TRUE(View().Wire_Frame);
}

TEST_F(ViewTest, FaceStyleAlternatesPatternAndColour) {
  Set_Face_Style(3, 4, 5, 6);
  EXPECT_EQ(View().Pattern_1, 3);
  EXPECT_EQ(View().Colour_1, 4);
  EXPECT_EQ(View().Pattern_2, 5);
  EXPECT_EQ(View().Colour_2, 6);
}

// A display whose pixels are 0.8 times as wide as they are high.
class NarrowPixelDisplay final : public Display {
 public:
  NarrowPixelDisplay() : adapter_(Vga_Adapter()) {
    adapter_.xAspect = 8000;
    adapter_.yAspect = 10000;
  }
  // The pointer leads into this object, so the display has to outlive the graphics started on it.
  const Adapter* Detect() override { return &adapter_; }
  bool Open(const Framebuffer&) override { return true; }
  void Close() override {}
  unsigned char Take_Key(Framebuffer&) override { throw ScriptEnded{}; }
  bool Key_Waiting(Framebuffer&) override { return false; }

 private:
  Adapter adapter_;
};

TEST(ViewAspect, VerticalScaleFollowsThePixelAspect) {
  NarrowPixelDisplay display;
  Start_Graphics(display);
  Use_Viewer_Setting();
  const Vec3 p = Projected({0, 3, 0});
  // Graphics stop while the local display still exists; p is a copy and can be checked afterwards.
  Stop_Memory_Graphics();
  EXPECT_NEAR(p.x, 319, 1e-9);
  // The 32 pixels upwards shrink by 8000 / 10000 to 25.6, and 239 - 25.6 = 213.4. The horizontal
  // scale is left alone.
  EXPECT_NEAR(p.y, 213.4, 1e-9);
  EXPECT_NEAR(p.z, 30, 1e-9);
}

}  // namespace
