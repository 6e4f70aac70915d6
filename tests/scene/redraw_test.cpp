// The two redraws: wire-frames in list order, or the hidden-line painter.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

// What the painter was handed, call by call.
struct PainterCalls {
  // One entry per painter call, each holding the objects in the order they were handed over.
  std::vector<std::vector<const SceneObject*>> calls;
};
// Recording_Painter receives nothing but the objects, so it leaves its record in this global.
// SetUp replaces it, or calls from an earlier test would be counted.
PainterCalls painted;

void Recording_Painter(std::span<SceneObject* const> objects) {
  painted.calls.emplace_back(objects.begin(), objects.end());
}

class RedrawTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    painted = PainterCalls{};
    Use_Pixel_Grid();
    Set_Modes(true, false);  // built quietly
    Create_Object(first_);
    Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(200, 100)});
    Set_Object_Style(*first_, solidLine, 0, 1);
    Create_Object(second_);
    Add_Polygon(std::array{At_Pixel(100, 300), At_Pixel(200, 300)});
    Set_Object_Style(*second_, dashedLine, 0, 1);
    Use_Default_Object();
  }

  SceneObject* first_ = nullptr;
  SceneObject* second_ = nullptr;
};

TEST_F(RedrawTest, RedrawAllDrawsEveryWireFrameAndEndsInTheDefaultObjectsSettings) {
  // The first argument is the opposite of Wire_Frame, as Use_Pixel_Grid's own call shows, so false
  // turns wire-frame on.
  Set_Modes(false, false);
  Redraw_All();
  EXPECT_EQ(Pixel(100, 100), 15);
  EXPECT_EQ(first_->box, (ScreenBox{100, 100, 200, 100}));
  EXPECT_EQ(second_->box, (ScreenBox{100, 300, 200, 300}));
  // The default object is last in the list, after second_ and first_, so its settings are the ones
  // left in force.
  LineSettingsType inForce;
  GetLineSettings(inForce);
  EXPECT_EQ(inForce.lineStyle, 0);
  EXPECT_EQ(inForce.upattern, 0);
  EXPECT_EQ(inForce.thickness, 0);
  // Thickness 0 still draws.
  SetColor(3);
  Line(10, 400, 50, 400);
  for (int x = 10; x <= 50; ++x)
    EXPECT_EQ(Pixel(x, 400), 3) << x;
}

TEST_F(RedrawTest, RedrawObjectInWireFrameDrawsThatObjectAlone) {
  Set_Modes(false, false);
  Redraw_Object(*second_);
  // A corner of first_, still background because only second_ was drawn.
  EXPECT_EQ(Pixel(100, 100), 0);
  EXPECT_EQ(second_->box, (ScreenBox{100, 300, 200, 300}));
  LineSettingsType inForce;
  GetLineSettings(inForce);
  EXPECT_EQ(inForce.lineStyle, dashedLine);
}

TEST_F(RedrawTest, WithWireFrameOffThePainterGetsTheObjectsInListOrder) {
  Set_Hidden_Painter(Recording_Painter);
  Redraw_All();
  Redraw_Object(*first_);
  ASSERT_EQ(painted.calls.size(), 2u);
  // Newest first: second_ was created after first_, and the default object comes last even though
  // it is empty.
  EXPECT_EQ(painted.calls[0],
            (std::vector<const SceneObject*>{second_, first_, &Default_Object()}));
  EXPECT_EQ(painted.calls[1], std::vector<const SceneObject*>{first_});
  // The painter draws; the redraws themselves neither draw nor touch boxes.
  EXPECT_TRUE(Lit_Pixels().empty());
  EXPECT_EQ(first_->box, ScreenBox{});
}

TEST_F(RedrawTest, WithWireFrameOffAndNoPainterTheRedrawIsACallersError) {
  // In a build with NDEBUG this macro just runs the statement and expects no death.
  EXPECT_DEBUG_DEATH(Redraw_All(), "hidden-line painter");
}

}  // namespace
