// The demo scene in the hidden-line view, from the start view and from moved
// viewpoints (inside a solid, in the plane of a face): no stop, and the
// picture agreeing with the depth buffer away from the outlines.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/library.h"
#include "hidden/painter.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/hidden/support.h"
#include "tests/support/demo_viewpoints.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"
#include "viewer/object_table.h"
#include "viewer/screen.h"
#include "viewer/viewer.h"

namespace {

class DemoSceneTest : public ViewerSceneTest {
 protected:
  // One solid colour per face, the same on both sides, so that a pixel's
  // colour says which face is seen there; neighbouring faces differ.
  void Colour_Faces_Apart() {
    int colour = 1;
    for (SceneObject* obj : Scene_Objects()) {
      for (Polygon& p : obj->polygons) {
        p.colour1 = p.colour2 = static_cast<std::uint8_t>(colour);
        p.pattern1 = p.pattern2 = solidFill;
        colour = colour % 15 + 1;
      }
    }
  }

  // The "H" view on a cleared page, compared with the depth buffer.
  Agreement Hidden_View_Agreement() {
    ClearDevice();
    display.Clear_Calls();
    Set_Modes(true, true);
    Redraw_All();
    Set_Modes(false, true);
    const Picture painted = Painted_Picture();
    const std::vector<SceneObject*> objects = Scene_Objects();
    const std::vector<const Polygon*> faces = All_Faces(objects);
    const DepthPicture expected = Render_Depth_Buffer(faces, painted.width, painted.height);
    return Compare(painted, expected.picture,
                   Outline_Mask(display.Calls(), painted.width, painted.height));
  }
};

TEST_F(DemoSceneTest, AgreesWithTheDepthBufferFromEveryViewpoint) {
  Colour_Faces_Apart();
  for (const Viewpoint& v : Demo_Viewpoints()) {
    Set_Viewpoint(v.eye.x, v.eye.y, v.eye.z);
    Set_View_Angles(v.angles.x, v.angles.y, v.angles.z);
    const Agreement a = Hidden_View_Agreement();
    std::printf("%-26s %.4f%% of %ld pixels\n", v.name, a.Percent(), a.compared);
    EXPECT_GE(a.compared, v.leastPixels) << v.name;
    EXPECT_EQ(a.agreed, a.compared) << v.name;
  }
}

TEST_F(DemoSceneTest, RedrawObjectPaintsThatSolidAlone) {
  // The house (the fourth solid) has 7 faces, every one of them in view.
  SceneObject& house = *Object_Table()[4].solid;
  ClearDevice();
  display.Clear_Calls();
  Set_Modes(true, true);
  Redraw_Object(house);
  Set_Modes(false, true);
  long fills = 0;
  for (const std::string& call : display.Calls())
    fills += call.rfind("FillPoly", 0) == 0;
  EXPECT_EQ(fills, 7);
}

TEST_F(DemoSceneTest, RandomPlacementsAndViewpointsNeverStop) {
  // The solids moved and turned and the eye placed anywhere the keys could
  // put them, eye inside solids included: every drawing ends, and the work
  // per drawing stays small.
  Colour_Faces_Apart();
  Random random(2024);
  long worstComparisons = 0;
  long forced = 0;
  long splits = 0;
  for (int round = 0; round < 150; ++round) {
    Place_At_Random(Scene_Objects(), random);
    ClearDevice();
    FaceList list;
    for (SceneObject* obj : Scene_Objects())
      Collect_Faces(list, *obj);
    PaintCounts counts;
    Draw_Hidden(std::move(list), counts);
    worstComparisons = std::max(worstComparisons, counts.comparisons);
    forced += counts.forcedPaints;
    splits += counts.splitsOfQ + counts.splitsOfP;
  }
  std::printf("worst comparisons in one drawing %ld; splits %ld; forced paints %ld\n",
              worstComparisons, splits, forced);
  // 153 faces compared pairwise, with the pieces of the splits.
  EXPECT_LT(worstComparisons, 200000);
}

TEST(DemoSceneRunTest, TheHiddenViewFromMovedViewpointsEndsWithQuit) {
  // As a user would: H, the viewpoint moved with the arrow and page keys and
  // H again, and so on, then Q.
  MemoryDisplay display("vga");
  Reset_Graphics();
  Use_Display(display);
  display.Push_Keys("h v");
  const unsigned char moves[] = {72, 72, 75, 73, 73, 73, 80, 77, 77, 81};
  for (const unsigned char scan : moves) {
    display.Push_Key(0);
    display.Push_Key(scan);
    display.Push_Keys("h ");
  }
  display.Push_Keys("q");
  display.Start_Recording();
  int code = -1;
  try {
    code = Run_Viewer();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  long fills = 0;
  for (const std::string& call : display.Calls())
    fills += call.rfind("FillPoly", 0) == 0;
  EXPECT_GT(fills, 11 * 50);
  Reset_Graphics();
}

}  // namespace
