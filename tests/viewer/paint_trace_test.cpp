// The painter's trace of scenes made by hand, line for line as worked out
// from the painter's rules, and of the demo scene against its counters.
#include "viewer/paint_trace.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hidden/paint_observer.h"
#include "hidden/painter.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "tests/hidden/support.h"
#include "tests/support/make_faces.h"
#include "tests/support/random_scenes.h"
#include "viewer/object_table.h"
#include "viewer/paint_steps.h"

namespace {

class PaintTraceTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    Reset_Object_Table();
    Object_Table()[4] = {"House", {}, &house_};
  }
  void TearDown() override {
    Watch_Painter(nullptr);
    Reset_Object_Table();
    GraphicsTest::TearDown();
  }

  // The trace of one drawing of the house's faces, and the painter's calls.
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    PaintTrace trace([&](std::string_view line) { lines.emplace_back(line); });
    Watch_Painter(&trace);
    SceneObject* objects[] = {&house_};
    Draw_Hidden_Objects(objects);
    Watch_Painter(nullptr);
    return lines;
  }

  SceneObject house_;
};

// A small square at depth 40 and a steep face over it whose far end lies at
// depth 50: the steep face is sorted first; the square lies behind its
// plane, so it goes to the front and is painted first.
TEST_F(PaintTraceTest, AFaceBehindAnotherIsMovedToTheFront) {
  Add_Face(house_, {{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}}, 4, 4);
  Add_Face(house_, {{-4, -4, 5}, {-4, 4, 5}, {8, 4, -20}, {8, -4, -20}}, 5, 5);
  const std::vector<std::string> expected = {
      "scan 1 head House:2",
      // The steep face reaches across the square's plane, the square lies
      // wholly behind the steep face's plane, and the outlines overlap.
      "compare House:2 House:1 conflict pEye=0 pFar=0 qEye=0 qFar=1",
      "move House:1 ahead-of House:2",
      "scan 2 head House:1",
      // Now the square is the head and lies behind the steep face's plane.
      "compare House:1 House:2 p-behind-q pEye=0 pFar=1 qEye=- qFar=-",
      "paint House:1 side 1 colour 4 pattern 1",
      "scan 3 head House:2",
      // Its back is seen: the steep face turns away from the eye.
      "paint House:2 side 2 colour 5 pattern 1",
      "summary faces 2 painted 2 scans 3 comparisons 2 overlap-tests 1 moves 1 splits 0 forced 0",
  };
  EXPECT_EQ(Trace(), expected);
}

// A flat square at depth 30 and a face tilted through it, nearer above the x
// axis and farther below: the square is split along the tilted face's
// plane, its far piece painted first, its near piece last.
TEST_F(PaintTraceTest, TwoFacesThatPierceEachOtherAreSplit) {
  Add_Face(house_, {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}}, 4, 4);
  Add_Face(house_, {{-2, -2, -5}, {2, -2, -5}, {2, 2, 5}, {-2, 2, 5}}, 5, 5);
  const std::vector<std::string> expected = {
      "scan 1 head House:2",
      // Each reaches across the other's plane: the square, met as Q, is split.
      "compare House:2 House:1 conflict pEye=0 pFar=0 qEye=0 qFar=0",
      "split House:1 along House:2 -> House:1.a House:1.b",
      // The part the square keeps lies behind the tilted face's plane.
      "compare House:2 House:1.a conflict pEye=0 pFar=0 qEye=0 qFar=1",
      "move House:1.a ahead-of House:2",
      // The pieces' extents only touch: the scan steps over the near one.
      "scan 2 head House:1.a",
      "compare House:1.a House:2 p-behind-q pEye=0 pFar=1 qEye=- qFar=-",
      "paint House:1.a side 1 colour 4 pattern 1",
      "scan 3 head House:2",
      "compare House:2 House:1.b q-in-front-of-p pEye=0 pFar=0 qEye=1 qFar=0",
      "paint House:2 side 1 colour 5 pattern 1",
      "scan 4 head House:1.b",
      "paint House:1.b side 1 colour 4 pattern 1",
      "summary faces 2 painted 3 scans 4 comparisons 4 overlap-tests 2 moves 1 splits 1 forced 0",
  };
  EXPECT_EQ(Trace(), expected);
}

// Three strips over one another in a cycle, within the tolerance of each
// other's planes: no split is asked for. Each scan moves the strip the head
// lies in front of to the front, round and round, the moved strips marked,
// until after 101 scans the head is painted regardless.
TEST_F(PaintTraceTest, AThreeFaceCycleEndsInAForcedPaint) {
  Random random(7);
  std::uint8_t colour = 1;
  for (const std::vector<Vec3>& strip : Cyclic_Strips(random, 0.006)) {
    Add_Face(house_, strip, colour, colour);
    ++colour;
  }
  const auto name = [](int n) { return "House:" + std::to_string(n); };
  const std::string behind = " p-behind-q pEye=0 pFar=1 qEye=- qFar=-";
  const std::string conflict = " conflict pEye=1 pFar=0 qEye=0 qFar=1";
  std::vector<std::string> expected = {
      "scan 1 head House:1",
      "compare House:1 House:2" + conflict,
      "move House:2 ahead-of House:1",
      // The scan goes on after the face before the moved one, with the new head.
      "compare House:2 House:3" + conflict,
      "move House:3 ahead-of House:2",
  };
  // From scan 2 the heads come round as 3, 1, 2; each lies behind the strip
  // moved before it and in front of the next, which goes to the front.
  const int heads[] = {3, 1, 2};
  for (int scan = 2; scan <= 101; ++scan) {
    const int head = heads[(scan - 2) % 3];
    const int before = heads[scan % 3];
    const int next = heads[(scan - 1) % 3];
    expected.push_back("scan " + std::to_string(scan) + " head " + name(head));
    expected.push_back("compare " + name(head) + " " + name(before) + behind);
    expected.push_back("compare " + name(head) + " " + name(next) + conflict);
    expected.push_back("move " + name(next) + " ahead-of " + name(head) +
                       (scan >= 3 ? " both-marked" : ""));
  }
  const std::vector<std::string> end = {
      "forced House:1",
      "paint House:1 side 1 colour 1 pattern 1",
      "scan 102 head House:3",
      "compare House:3 House:2" + behind,
      "paint House:3 side 1 colour 3 pattern 1",
      "scan 103 head House:2",
      "paint House:2 side 1 colour 2 pattern 1",
      std::string("summary faces 3 painted 3 scans 103 comparisons 203 overlap-tests 102 ") +
          "moves 102 splits 0 forced 1",
  };
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(Trace(), expected);
}

// The web page's steps of the piercing faces: the picture before, after each
// face and at the end, face k outlined in one colour, each step's lines.
TEST_F(PaintTraceTest, StepsKeepEveryPictureAndEveryStepsTraceLines) {
  Add_Face(house_, {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}}, 4, 4);
  Add_Face(house_, {{-2, -2, -5}, {2, -2, -5}, {2, 2, 5}, {-2, 2, 5}}, 5, 5);
  for (const std::size_t limit : {PaintSteps::defaultTraceLimit, std::size_t{200}}) {
    SCOPED_TRACE("trace limit " + std::to_string(limit));
    ClearDevice();
    const std::vector<std::uint8_t> before = Screen().pages[0];
    PaintSteps steps(limit);
    PaintTrace trace([&](std::string_view line) { steps.Take_Trace_Line(line); });
    BothObservers both(trace, steps);
    Watch_Painter(&both);
    SceneObject* objects[] = {&house_};
    Draw_Hidden_Objects(objects);
    Watch_Painter(nullptr);
    ASSERT_TRUE(steps.Finished());
    ASSERT_EQ(steps.Steps(), 3);
    EXPECT_EQ(steps.Picture_After(0, true), before);
    EXPECT_EQ(steps.Picture_After(3, false), Screen().pages[0]);
    for (long k = 1; k <= 3; ++k) {
      const std::vector<std::uint8_t> plain = steps.Picture_After(k, false);
      const std::vector<std::uint8_t> outlined = steps.Picture_After(k, true);
      std::set<std::uint8_t> outline;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] != outlined[i]) outline.insert(outlined[i]);
      }
      EXPECT_EQ(outline.size(), 1U) << "face " << k << " outlined in one colour";
    }
    if (limit == PaintSteps::defaultTraceLimit) {
      EXPECT_EQ(steps.Trace_Of(1),
                "scan 1 head House:2\n"
                "compare House:2 House:1 conflict pEye=0 pFar=0 qEye=0 qFar=0\n"
                "split House:1 along House:2 -> House:1.a House:1.b\n"
                "compare House:2 House:1.a conflict pEye=0 pFar=0 qEye=0 qFar=1\n"
                "move House:1.a ahead-of House:2\n"
                "scan 2 head House:1.a\n"
                "compare House:1.a House:2 p-behind-q pEye=0 pFar=1 qEye=- qFar=-\n"
                "paint House:1.a side 1 colour 4 pattern 1\n");
      EXPECT_EQ(steps.Trace_Of(3),
                "scan 4 head House:1.b\n"
                "paint House:1.b side 1 colour 4 pattern 1\n"
                "summary faces 2 painted 3 scans 4 comparisons 4 overlap-tests 2 moves 1 splits 1 "
                "forced 0\n");
    } else {
      // Past the limit only the paints and the summary are kept, and a step
      // says how many lines it lost.
      EXPECT_EQ(steps.Trace_Of(2),
                "(2 lines left out: the trace of a view keeps 200 bytes at most)\n"
                "paint House:2 side 1 colour 5 pattern 1\n");
    }
  }
}

}  // namespace
