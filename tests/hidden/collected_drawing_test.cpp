// The program's own way to a drawing: the faces collected straight into the
// drawing's arrays and sorted there, near clipping included, against the same
// faces collected into a list, sorted and then copied, the way the painter's
// tests (and the plain scan they compare it with) take them: the same calls
// and the same counts, on random scenes, cycles, meshes and the demo scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/painter.h"
#include "models/load_models.h"
#include "platform/graphics.h"
#include "tests/hidden/support.h"
#include "tests/support/demo_viewpoints.h"
#include "tests/support/make_faces.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/meshes.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"

namespace {

struct Drawn {
  std::vector<std::string> calls;
  PaintCounts counts;
};

Drawn Draw(MemoryDisplay& display, const std::vector<SceneObject*>& objects, bool collected) {
  ClearDevice();
  // The view's own calls come at its first projection after a change.
  Vec3 anyPoint{0, 0, 0};
  Project_Point(anyPoint);
  display.Clear_Calls();
  Drawn d;
  if (collected) {
    Draw_Hidden_Objects(objects, d.counts);
  } else {
    FaceList list;
    for (SceneObject* obj : objects)
      Collect_Faces(list, *obj);
    Draw_Hidden(std::move(list), d.counts);
  }
  // The line style of the models' lines is the drawing's own business, not
  // the list's.
  for (const std::string& call : display.Calls()) {
    if (call.rfind("GetLineSettings", 0) != 0 && call.rfind("SetLineStyle", 0) != 0)
      d.calls.push_back(call);
  }
  return d;
}

void Expect_Same(MemoryDisplay& display, const std::vector<SceneObject*>& objects,
                 const std::string& what) {
  const Drawn listed = Draw(display, objects, false);
  const Drawn collected = Draw(display, objects, true);
  EXPECT_EQ(collected.calls, listed.calls) << what;
  const PaintCounts& a = collected.counts;
  const PaintCounts& b = listed.counts;
  EXPECT_EQ(a.comparisons, b.comparisons) << what;
  EXPECT_EQ(a.overlapTests, b.overlapTests) << what;
  EXPECT_EQ(a.moves, b.moves) << what;
  EXPECT_EQ(a.splitsOfQ + a.splitsOfP, b.splitsOfQ + b.splitsOfP) << what;
  EXPECT_EQ(a.forcedPaints, b.forcedPaints) << what;
  EXPECT_EQ(a.drawn, b.drawn) << what;
}

class CollectedDrawingTest : public GraphicsTest {
 protected:
  void Expect_Same_Faces(const std::vector<std::vector<Vec3>>& faces, const std::string& what) {
    SceneObject obj;
    Add_Faces(obj, faces);
    Expect_Same(display, {&obj}, what);
  }
};

TEST_F(CollectedDrawingTest, RandomScenesCyclesAndMeshes) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Random separate(seed);
    Expect_Same_Faces(Separate_Faces(separate), "separate seed " + std::to_string(seed));
    Random piercing(seed + piercingSeeds);
    Expect_Same_Faces(Piercing_Faces(piercing), "piercing seed " + std::to_string(seed));
    for (const StripRise& run : stripRises) {
      Random strips(seed + stripSeeds);
      Expect_Same_Faces(Cyclic_Strips(strips, strips.Uniform(run.riseFrom, run.riseTo)),
                        std::string(run.title) + " strips seed " + std::to_string(seed));
    }
  }
  // Meshes of shared vertices, two objects in one drawing, and an eye close
  // enough that faces reach nearer than depth 1.0.
  SceneObject sphere;
  SceneObject torus;
  Add_Sphere(sphere, {-6, 0, 0}, 8, 48);
  Add_Torus(torus, {4, 0, 0}, 9, 3, 60, 30, 0.9);
  const Vec3 eyes[] = {{0, 0, 30}, {3, 5, 35}, {2, 1, 14}, {-6, 0, 8.5}};
  for (const Vec3& eye : eyes) {
    Set_Viewpoint(eye.x, eye.y, eye.z);
    Expect_Same(display, {&sphere, &torus}, "meshes from " + std::to_string(eye.z));
  }
}

using CollectedDemoTest = ViewerSceneTest;

TEST_F(CollectedDemoTest, FromEveryViewpointAndWithTheSolidsAnywhere) {
  for (const Viewpoint& v : Demo_Viewpoints()) {
    Set_Viewpoint(v.eye.x, v.eye.y, v.eye.z);
    Set_View_Angles(v.angles.x, v.angles.y, v.angles.z);
    Expect_Same(display, Scene_Objects(), v.name);
  }
  Random random(2024);
  for (int round = 0; round < 30; ++round) {
    Place_At_Random(Scene_Objects(), random);
    Expect_Same(display, Scene_Objects(), "round " + std::to_string(round));
  }
}

TEST_F(CollectedDemoTest, ModelsShadedAndFlatWithTheirLines) {
  // The model files' faces, cut into pieces that share one light, with their
  // lines and silhouettes; the eye close enough for some to reach nearer
  // than depth 1.0.
  const std::vector<std::string> files = {std::string(SOLIDS_TEST_DATA) + "/l_prism.off",
                                          std::string(SOLIDS_TEST_DATA) + "/non_planar_quad.off",
                                          std::string(SOLIDS_TEST_DATA) + "/coloured.off"};
  for (const bool flat : {false, true}) {
    std::vector<Model> models;
    std::string message;
    std::vector<std::string> warnings;
    ModelLook look;
    look.flat = flat;
    ASSERT_TRUE(Load_Model_Files(files, models, message, warnings, look)) << message;
    Stop_Memory_Graphics();
    Start_Viewer(display, models);
    display.Start_Recording();
    const Vec3 eyes[] = {{0, 0, 30}, {14, 9, 22}, {3, 2, 8}, {0.5, 0.2, 2.5}};
    for (const Vec3& eye : eyes) {
      Set_Viewpoint(eye.x, eye.y, eye.z);
      Expect_Same(display, Scene_Objects(),
                  (flat ? "flat from " : "shaded from ") + std::to_string(eye.z));
    }
  }
}

}  // namespace
