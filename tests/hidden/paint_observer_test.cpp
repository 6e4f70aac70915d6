// Watching the painter: the same calls and counts as a drawing nobody
// watches, one event for each step the counters count, and every face named
// by its object, its polygon and its pieces.
#include "hidden/paint_observer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/painter.h"
#include "scene/store.h"
#include "tests/hidden/support.h"
#include "tests/support/demo_viewpoints.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"

namespace {

// Tallies every event and keeps the names of the faces painted.
class Tally final : public PaintObserver {
 public:
  void Drawing_Starts(long faces) override {
    *this = Tally{};
    faces_ = faces;
  }
  void Scan(long number, const FaceName& /*head*/) override {
    EXPECT_EQ(number, scans_ + 1) << "scans are numbered from 1";
    ++scans_;
  }
  void Compare(const FaceName& /*p*/, const FaceName& /*q*/, const Comparison& how) override {
    EXPECT_NE(how.settled, Settled::extentsApart) << "only overlapping extents are told";
    EXPECT_EQ(how.qTested, how.settled != Settled::pBehindQ);
    ++compares_;
    if (how.settled == Settled::conflict || how.settled == Settled::outlinesApart) ++outlines_;
  }
  void Move(const FaceName& /*q*/, const FaceName& /*p*/, bool /*bothMarked*/) override {
    ++moves_;
  }
  void Split(const FaceName& face, const FaceName& /*alongPlaneOf*/, const FaceName& kept,
             const FaceName* piece) override {
    ++splits_;
    ASSERT_NE(piece, nullptr);
    const std::string whole = face.piece.empty() ? "" : face.piece + ".";
    EXPECT_EQ(kept.piece, whole + "a");
    EXPECT_EQ(piece->piece, whole + "b");
    EXPECT_EQ(kept.object, face.object);
    EXPECT_EQ(piece->polygon, face.polygon);
  }
  void Forced(const FaceName& /*head*/) override { ++forced_; }
  void Paint(const FaceName& face, const Polygon& /*polygon*/, const FacePaint& paint) override {
    const int side = paint.side;
    EXPECT_TRUE(side == 1 || side == 2);
    painted_.push_back(face);
  }
  void Drawing_Ends(const PaintCounts& counts) override {
    counts_ = counts;
    ended_ = true;
  }

  long faces_ = 0;
  long scans_ = 0;
  long compares_ = 0;
  long outlines_ = 0;
  long moves_ = 0;
  long splits_ = 0;
  long forced_ = 0;
  std::vector<FaceName> painted_;
  PaintCounts counts_;
  bool ended_ = false;
};

// Draws the objects as Redraw_All does, nobody watching or tally, recording
// the calls.
std::vector<std::string> Draw(MemoryDisplay& display, const std::vector<SceneObject*>& objects,
                              PaintObserver* watcher) {
  ClearDevice();
  // A changed view is computed anew, and its calls recorded, at the first
  // projection after the change: make that happen before the drawing.
  Vec3 anyPoint{0, 0, 0};
  Project_Point(anyPoint);
  display.Clear_Calls();
  Watch_Painter(watcher);
  Draw_Hidden_Objects(objects);
  Watch_Painter(nullptr);
  return display.Calls();
}

PaintCounts Counted(const std::vector<SceneObject*>& objects) {
  FaceList list;
  for (SceneObject* obj : objects)
    Collect_Faces(list, *obj);
  PaintCounts counts;
  Draw_Hidden(std::move(list), counts);
  return counts;
}

long Polygons_Of(const SceneObject& obj) {
  return std::distance(obj.polygons.begin(), obj.polygons.end());
}

void Expect_Watched_As_Plain(MemoryDisplay& display, const std::vector<SceneObject*>& objects,
                             const std::string& what) {
  SCOPED_TRACE(what);
  const PaintCounts plain = Counted(objects);
  const std::vector<std::string> unwatched = Draw(display, objects, nullptr);
  Tally tally;
  const std::vector<std::string> watched = Draw(display, objects, &tally);
  ASSERT_TRUE(watched == unwatched) << "watching changed the drawing's calls";
  ASSERT_TRUE(tally.ended_);

  const PaintCounts& c = tally.counts_;
  EXPECT_EQ(c.scans, plain.scans);
  EXPECT_EQ(c.comparisons, plain.comparisons);
  EXPECT_EQ(c.overlapTests, plain.overlapTests);
  EXPECT_EQ(c.moves, plain.moves);
  EXPECT_EQ(c.splitsOfQ + c.splitsOfP, plain.splitsOfQ + plain.splitsOfP);
  EXPECT_EQ(c.forcedPaints, plain.forcedPaints);
  EXPECT_EQ(c.drawn, plain.drawn);
  EXPECT_EQ(tally.scans_, c.scans);
  EXPECT_LE(tally.compares_, c.comparisons);
  EXPECT_EQ(tally.outlines_, c.overlapTests);
  EXPECT_EQ(tally.moves_, c.moves);
  EXPECT_EQ(tally.splits_, c.splitsOfQ + c.splitsOfP);
  EXPECT_EQ(tally.forced_, c.forcedPaints);
  EXPECT_EQ(static_cast<long>(tally.painted_.size()), c.drawn);
  EXPECT_EQ(c.drawn, tally.faces_ + tally.splits_);

  // Every face painted once, under a name of its own: a polygon of one of
  // the objects, and a piece of it at most once.
  std::set<std::string> names;
  for (const FaceName& face : tally.painted_) {
    const auto object = std::find(objects.begin(), objects.end(), face.object);
    ASSERT_NE(object, objects.end()) << "a face of no object";
    EXPECT_GE(face.polygon, 1);
    EXPECT_LE(face.polygon, Polygons_Of(**object));
    const std::string name = std::to_string(object - objects.begin()) + ":" +
                             std::to_string(face.polygon) + "." + face.piece;
    EXPECT_TRUE(names.insert(name).second) << name << " painted twice";
  }
}

class WatchedPainterTest : public GraphicsTest {
 protected:
  void Expect_Same_Faces(const std::vector<std::vector<Vec3>>& faces, const std::string& what) {
    SceneObject obj;
    Add_Faces(obj, faces);
    Expect_Watched_As_Plain(display, {&obj}, what);
  }
};

TEST_F(WatchedPainterTest, RandomScenesAndCyclesDrawTheSameAndTellEveryStep) {
  for (std::uint32_t seed = 1; seed <= separateScenes; seed += 4) {
    Random random(seed);
    Expect_Same_Faces(Separate_Faces(random), "separate seed " + std::to_string(seed));
  }
  for (std::uint32_t seed = 1; seed <= piercingScenes; seed += 2) {
    Random random(seed + piercingSeeds);
    Expect_Same_Faces(Piercing_Faces(random), "piercing seed " + std::to_string(seed));
  }
  for (const StripRise& run : stripRises) {
    for (std::uint32_t seed = 1; seed <= stripScenes; seed += 3) {
      Random random(seed + stripSeeds);
      Expect_Same_Faces(Cyclic_Strips(random, random.Uniform(run.riseFrom, run.riseTo)),
                        std::string(run.title) + " strips seed " + std::to_string(seed));
    }
  }
}

TEST_F(WatchedPainterTest, FacesOfTwoObjectsAreNamedByTheirOwn) {
  SceneObject first;
  SceneObject second;
  Add_Face(first, {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}}, 4, 4);
  Add_Face(first, {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}, 6, 6);
  Add_Face(second, {{-2, -2, -5}, {2, -2, -5}, {2, 2, 5}, {-2, 2, 5}}, 5, 5);
  Tally tally;
  Draw(display, {&first, &second}, &tally);
  std::vector<std::string> painted;
  for (const FaceName& face : tally.painted_) {
    painted.push_back(std::string(face.object == &first ? "first" : "second") + ":" +
                      std::to_string(face.polygon) + (face.piece.empty() ? "" : ".") + face.piece);
  }
  // The square of the first object is split by the second's tilted face; the
  // triangle beside them, as far as the square, is sorted after it.
  EXPECT_EQ(painted, (std::vector<std::string>{"first:1.a", "second:1", "first:1.b", "first:2"}));
}

using WatchedDemoTest = ViewerSceneTest;

TEST_F(WatchedDemoTest, FromEveryViewpointAndWithTheSolidsMoved) {
  for (const Viewpoint& v : Demo_Viewpoints()) {
    Set_Viewpoint(v.eye.x, v.eye.y, v.eye.z);
    Set_View_Angles(v.angles.x, v.angles.y, v.angles.z);
    Expect_Watched_As_Plain(display, Scene_Objects(), v.name);
  }
  Random random(2024);
  for (int round = 0; round < 20; ++round) {
    Place_At_Random(Scene_Objects(), random);
    Expect_Watched_As_Plain(display, Scene_Objects(), "round " + std::to_string(round));
  }
}

}  // namespace
