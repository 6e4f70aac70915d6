// The painter's three stops on an inconsistent face list: graphics closed,
// the line on the text screen, exit code 1.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "hidden/painter.h"
#include "platform/process.h"
#include "tests/hidden/support.h"

namespace {

// The exit code of a child that left graphics open.
constexpr int graphicsStillOpen = 99;

// A splitter that cannot split, as no consistent list ever makes Check_Side.
bool Cannot_Split(Plane /*plane*/, FaceNumber /*face*/, DrawingFaces& /*drawing*/) {
  return false;
}

class StopsTest : public GraphicsTest {
 protected:
  // Runs the painter in the dying child: its text line goes to stderr, where
  // the death test reads it, and the exit code is the one Halt asked for.
  // Nothing is released on the way out, as the list may be circular.
  [[noreturn]] void Paint_Until_Stopped(FaceList& list, FaceSplitter split) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    CutStore store;
    PaintCounts counts;
    try {
      Paint_Faces(list, store, counts, split);
    } catch (const ProgramExit& exit) {
      std::fflush(stdout);
      std::_Exit(display.Is_Open() ? graphicsStillOpen : exit.code);
    }
    std::_Exit(0);
  }

  // The sorted faces of obj.
  static FaceList Sorted(SceneObject& obj) {
    FaceList list;
    Collect_Faces(list, obj);
    CutStore store;
    Sort_Faces(list, store);
    return list;
  }
};

using StopsDeathTest = StopsTest;

TEST_F(StopsDeathTest, QThatCannotBeSplitIsErrorOne) {
  SceneObject obj;
  // A tilted face through a square: the square, second, must be split.
  Add_Face(obj, {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}});
  Add_Face(obj, {{-2, -2, -5}, {2, -2, -5}, {2, 2, 5}, {-2, 2, 5}});
  FaceList list = Sorted(obj);
  EXPECT_EXIT(Paint_Until_Stopped(list, &Cannot_Split), ::testing::ExitedWithCode(1),
              "^Error #1 in Check_Side\n$");
}

TEST_F(StopsDeathTest, PThatCannotBeSplitIsErrorTwo) {
  SceneObject obj;
  // A steep face over a square that lies behind it: the square would be
  // moved to the front, but it is marked as moved already, so the steep face,
  // which reaches behind the square's plane, must be split.
  Add_Face(obj, {{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}});
  Add_Face(obj, {{-4, -4, 5}, {-4, 4, 5}, {8, 4, -20}, {8, -4, -20}});
  FaceList list = Sorted(obj);
  ASSERT_NE(list->next, nullptr);
  list->next->moved = true;
  EXPECT_EXIT(Paint_Until_Stopped(list, &Cannot_Split), ::testing::ExitedWithCode(1),
              "^Error #2 in Check_Side\n$");
}

TEST_F(StopsDeathTest, AListThatLinksBackToItsHeadIsALoop) {
  SceneObject obj;
  Add_Face(obj, {{-5, 0, 0}, {-4, 0, 0}, {-4, 1, 0}});
  Add_Face(obj, {{4, 0, 0}, {5, 0, 0}, {5, 1, 0}});
  FaceList list = Sorted(obj);
  ASSERT_NE(list->next, nullptr);
  // The last face leads back to the first; the child never releases it.
  list->next->next.reset(list.get());
  EXPECT_EXIT(Paint_Until_Stopped(list, &Check_Side), ::testing::ExitedWithCode(1), "^loop!\n$");
  // The parent's list has its end again before it is released.
  static_cast<void>(list->next->next.release());
}

}  // namespace
