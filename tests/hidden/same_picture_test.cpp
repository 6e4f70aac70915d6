// The painter against the plain scan that compares the head with every face
// still waiting: the same graphics calls in the same order, call for call, on
// the random scenes of the other painter tests, the demo scene and meshes of
// thousands of faces; with the same moves, splits and forced paints, and far
// fewer comparisons.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/painter.h"
#include "models/load_models.h"
#include "platform/graphics.h"
#include "scene/store.h"
#include "tests/hidden/support.h"
#include "tests/support/demo_viewpoints.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/meshes.h"
#include "tests/support/plain_painter.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"

namespace {

struct Drawing {
  std::vector<std::string> calls;
  PaintCounts counts;
};

// Comparisons over every drawing checked, and how the two scans differ.
struct Totals {
  long drawings = 0;
  long plainComparisons = 0;
  long comparisons = 0;
  long moves = 0;
  long splits = 0;
  long forcedPaints = 0;
  long faces = 0;

  void Report(const char* title) const {
    std::printf(
        "%-14s drawings %5ld, faces %7ld: comparisons %10ld plain, %8ld indexed; moves %ld, "
        "splits %ld, forced paints %ld\n",
        title, drawings, faces, plainComparisons, comparisons, moves, splits, forcedPaints);
  }
};

enum class Scan { plain, indexed };

// Collects the faces of the objects and draws them on a cleared page with one
// of the two scans, recording every call.
Drawing Draw(MemoryDisplay& display, const std::vector<SceneObject*>& objects, Scan scan) {
  ClearDevice();
  // A changed view is computed anew, and its calls recorded, at the first
  // projection after the change: make that happen before either drawing.
  Vec3 anyPoint{0, 0, 0};
  Project_Point(anyPoint);
  display.Clear_Calls();
  FaceList list;
  for (SceneObject* obj : objects)
    Collect_Faces(list, *obj);
  Drawing d;
  if (scan == Scan::plain) {
    Draw_Hidden_Plainly(std::move(list), d.counts);
  } else {
    Draw_Hidden(std::move(list), d.counts);
  }
  d.calls = display.Calls();
  return d;
}

// Both scans on the same objects: every call the same, every count but the
// comparisons the same.
void Expect_Same_Drawing(MemoryDisplay& display, const std::vector<SceneObject*>& objects,
                         const std::string& what, Totals& totals) {
  const Drawing plain = Draw(display, objects, Scan::plain);
  const Drawing indexed = Draw(display, objects, Scan::indexed);
  const auto [a, b] = std::mismatch(plain.calls.begin(), plain.calls.end(), indexed.calls.begin(),
                                    indexed.calls.end());
  if (a != plain.calls.end() || b != indexed.calls.end()) {
    ADD_FAILURE() << what << ": call " << (a - plain.calls.begin()) << " of " << plain.calls.size()
                  << " differs: plain \"" << (a != plain.calls.end() ? *a : "(none)")
                  << "\", indexed \"" << (b != indexed.calls.end() ? *b : "(none)") << "\"";
  }
  const PaintCounts& p = plain.counts;
  const PaintCounts& i = indexed.counts;
  EXPECT_EQ(i.scans, p.scans) << what;
  EXPECT_EQ(i.overlapTests, p.overlapTests) << what;
  EXPECT_EQ(i.moves, p.moves) << what;
  EXPECT_EQ(i.splitsOfQ, p.splitsOfQ) << what;
  EXPECT_EQ(i.splitsOfP, p.splitsOfP) << what;
  EXPECT_EQ(i.forcedPaints, p.forcedPaints) << what;
  EXPECT_EQ(i.drawn, p.drawn) << what;
  EXPECT_LE(i.comparisons, p.comparisons) << what;
  ++totals.drawings;
  totals.plainComparisons += p.comparisons;
  totals.comparisons += i.comparisons;
  totals.moves += p.moves;
  totals.splits += p.splitsOfQ + p.splitsOfP;
  totals.forcedPaints += p.forcedPaints;
  for (const SceneObject* obj : objects)
    totals.faces += std::distance(obj->polygons.begin(), obj->polygons.end());
}

class SamePictureTest : public GraphicsTest {
 protected:
  void Expect_Same_Faces(const std::vector<std::vector<Vec3>>& faces, const std::string& what,
                         Totals& totals) {
    SceneObject obj;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const auto colour = static_cast<std::uint8_t>(i % 15 + 1);
      Add_Face(obj, faces[i], colour, colour);
    }
    Expect_Same_Drawing(display, {&obj}, what, totals);
  }
};

TEST_F(SamePictureTest, RandomScenesOfEveryKind) {
  Totals separate;
  for (std::uint32_t seed = 1; seed <= separateScenes; ++seed) {
    Random random(seed);
    Expect_Same_Faces(Separate_Faces(random), "separate seed " + std::to_string(seed), separate);
  }
  separate.Report("separate");
  Totals piercing;
  for (std::uint32_t seed = 1; seed <= piercingScenes; ++seed) {
    Random random(seed + piercingSeeds);
    Expect_Same_Faces(Piercing_Faces(random), "piercing seed " + std::to_string(seed), piercing);
  }
  piercing.Report("piercing");
  EXPECT_GT(separate.moves, 100);
  EXPECT_GT(piercing.splits, 100);
}

TEST_F(SamePictureTest, CyclesFlatAndSteepWithTheirForcedPaints) {
  for (const StripRise& run : stripRises) {
    Totals totals;
    for (std::uint32_t seed = 1; seed <= stripScenes; ++seed) {
      Random random(seed + stripSeeds);
      Expect_Same_Faces(Cyclic_Strips(random, random.Uniform(run.riseFrom, run.riseTo)),
                        std::string(run.title) + " strips seed " + std::to_string(seed), totals);
    }
    totals.Report(run.title);
    EXPECT_GT(totals.splits + totals.forcedPaints, 30) << run.title;
  }
}

struct MeshCase {
  const char* name;
  int sphereSegments;  // a sphere of this many squared faces, or none
  int torusAround;     // a torus of 2 * around * around / 2 faces, or none
  Vec3 eye;            // looking along -z
};

TEST_F(SamePictureTest, MeshesOfThousandsOfFaces) {
  const std::vector<MeshCase> cases = {
      {"sphere 1024", 32, 0, {0, 0, 30}},
      {"sphere 4096", 64, 0, {0, 0, 30}},
      {"sphere 4096 close up", 64, 0, {4, 3, 21}},
      {"torus 1800", 0, 60, {0, 0, 30}},
      {"torus 3200 close up", 0, 80, {2, 1, 14}},
      {"torus 1800 and sphere 1024", 32, 60, {3, 5, 35}},
  };
  Totals totals;
  for (const MeshCase& c : cases) {
    SceneObject obj;
    if (c.sphereSegments > 0) Add_Sphere(obj, {-6, 0, 0}, 8, c.sphereSegments);
    if (c.torusAround > 0) Add_Torus(obj, {4, 0, 0}, 9, 3, c.torusAround, c.torusAround / 2, 0.9);
    Set_Viewpoint(c.eye.x, c.eye.y, c.eye.z);
    Expect_Same_Drawing(display, {&obj}, c.name, totals);
  }
  totals.Report("meshes");
  EXPECT_LT(totals.comparisons * 20, totals.plainComparisons);
  EXPECT_GT(totals.moves, 100);
}

using SameDemoPictureTest = ViewerSceneTest;

TEST_F(SameDemoPictureTest, FromEveryViewpoint) {
  Totals totals;
  for (const Viewpoint& v : Demo_Viewpoints()) {
    Set_Viewpoint(v.eye.x, v.eye.y, v.eye.z);
    Set_View_Angles(v.angles.x, v.angles.y, v.angles.z);
    Expect_Same_Drawing(display, Scene_Objects(), v.name, totals);
  }
  totals.Report("demo views");
}

TEST_F(SameDemoPictureTest, WithTheSolidsAndTheEyeAnywhere) {
  Random random(2024);
  Totals totals;
  for (int round = 0; round < 60; ++round) {
    Place_At_Random(Scene_Objects(), random);
    Expect_Same_Drawing(display, Scene_Objects(), "round " + std::to_string(round), totals);
  }
  totals.Report("demo moved");
  EXPECT_GT(totals.splits, 0);
}

TEST_F(SameDemoPictureTest, ModelFixturesFromRoundAbout) {
  // Every model file of the test data that can be shown, alone in the scene.
  Totals totals;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SOLIDS_TEST_DATA)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".off" || extension == ".obj" ||
                                    extension == ".stl" || extension == ".ply")) {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 5U);
  for (const std::string& file : files) {
    std::vector<Model> models;
    std::string message;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Load_Model_Files(std::vector<std::string>{file}, models, message, warnings))
        << message;
    Stop_Memory_Graphics();
    Start_Viewer(display, models);
    display.Start_Recording();
    const Vec3 eyes[] = {{0, 0, 30}, {14, 9, 22}, {-6, -12, 18}, {3, 2, 8}};
    for (const Vec3& eye : eyes) {
      Set_Viewpoint(eye.x, eye.y, eye.z);
      Expect_Same_Drawing(display, Scene_Objects(), file, totals);
    }
  }
  totals.Report("model files");
}

}  // namespace
