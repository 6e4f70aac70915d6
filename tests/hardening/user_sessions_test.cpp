// Sessions a user can play on purpose, beyond what random keys reach often:
// holding a key for a minute, flying the eye through a solid, turning the view
// upside down, putting the eye exactly on a corner or in a face's plane, and
// "H" at every step. Every invariant is checked before every key; each session
// must end with "q" and exit code 0.
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/memory_display.h"
#include "tests/hardening/session.h"
#include "tools/key_script.h"
#include "viewer/viewer.h"

namespace {

// tokens n times, separated by spaces.
std::string Times(const std::string& tokens, int n) {
  std::string all;
  for (int i = 0; i < n; ++i)
    all += tokens + " ";
  return all;
}

struct UserSession {
  std::string name;
  std::string adapter;
  std::string tokens;  // as the snapshot tool takes them; "q" is added

  friend void PrintTo(const UserSession& session, std::ostream* out) { *out << session.name; }
};

std::vector<UserSession> User_Sessions() {
  return {
      // About 30 repeats a second for a minute.
      {"HoldRightWithTheCylinder", "vga", "1 <Right>*1800 h x"},
      {"HoldUpInRotateModeWithThePyramid", "ega", "3 r <Up>*1800 h x"},
      // The house spans y -7..-3 and z -4..4 about x = 0: the eye at
      // (0, -5, z) passes through it, with the hidden-line view at each step.
      {"EyeFliesThroughTheHouse", "vga", "v <Down>*5 " + Times("<PgUp> h <F1>", 40)},
      {"EyeFliesBackOutOfTheHouse", "herc", "v <Down>*5 <PgUp>*30 " + Times("<PgDn> h x", 12)},
      // Ten steps of 18 degrees turn the view upside down.
      {"ViewTurnedUpsideDown", "vga", "r v <Up>*10 h <Right>*10 h <Up>*5 <Left>*7 h <Down>*3 h"},
      {"ViewTurnedAboutEveryAxis", "cga", "r " + Times("<Up> <Right> h x", 25)},
      // The pyramid's apex is (-15, 0, 0): the eye on it exactly.
      {"EyeOnThePyramidsApex", "vga", "v <Left>*15 <PgUp>*30 h x <PgUp> h x"},
      // The plane lies in x = 15: the eye in its plane sees it edge-on.
      {"EyeInThePlanesPlane", "vga", "v <Right>*15 h x <PgUp>*30 h x <PgUp>*4 h x"},
      // The eye in the plane of the hemisphere's equator (y = 7).
      {"EyeInTheHemispheresBasePlane", "ega", "v <Up>*7 h x <Right>*7 <PgUp>*22 h x"},
      // Solids flown into and past the eye.
      {"HouseFlownIntoTheEye", "vga", "4 <PgDn>*26 h x <PgDn>*4 h x <PgDn>*6 h x"},
      {"CylinderThroughTheEye", "herc", "1 <Right>*7 <Down>*7 " + Times("<PgDn>*2 h x", 20)},
      // Two solids moved into each other: the painter must split.
      {"PyramidInsideTheHouse", "vga", "3 <Right>*15 h x <Up>*2 h x r <Right>*3 h x"},
      {"HemisphereThroughThePlane", "ega", "2 <Right>*8 <Down>*14 h x <Down>*2 h x"},
      // Eye positions one unit in front of rows of corners: those corners lie
      // at depth 1.0 exactly, the near limit, and the faces behind them are
      // cut down to two corners or one (the pyramid's apex, the eye at z = 1).
      {"EyeOneUnitBeforeTheBaseCorners", "vga", "v <PgUp>*29 h x <Left>*15 h x <Up>*7 h x"},
      {"EyeOneUnitBeforeTheFrontCorners", "vga", "v <PgUp>*25 h x <Down>*7 h x <Right>*15 h x"},
      {"EyeOneUnitBeforeTheCylindersTop", "ega", "v <PgUp>*23 h x <Left>*7 <Up>*7 h x"},
      {"EyeOneUnitBehindTheBackCorners", "vga",
       "r v <Left>*10 m <PgUp>*35 h x <PgUp>*2 h x <Left>*15 h x"},
      {"HiddenViewAHundredTimes", "vga", Times("h x", 100)},
      {"ClearAfterEverything", "cga", "r 5 <Up>*7 v <PgUp>*9 <Left>*3 h c h c m c"},
      {"EveryIgnoredKey", "vga",
       "3 <Home> <End> <Ins> <Del> <Enter> <Space> <F1> <F2> <F3> <F4> <F5> <F6> <F7> <F8> "
       "<F9> <F10> <F11> <F12> v <Home> <End> <Ins> <Del> <F12> x y z 0 6 9 ! ~"},
  };
}

class UserSessions : public testing::TestWithParam<UserSession> {};

TEST_P(UserSessions, RunToTheEndWithEveryInvariant) {
  const UserSession& session = GetParam();
  const KeyScript script = Parse_Key_Script(session.tokens + " q");
  ASSERT_TRUE(script.ok) << script.error;
  const SessionResult result =
      Run_Checked_Session(Reference_Pictures(session.adapter), script.bytes);
  EXPECT_EQ(result.end, SessionEnd::Quit)
      << Name_Of(result.end) << " (exit code " << result.exitCode << ") " << result.failure
      << "\nthe keys up to there: " << Key_Literal(script.bytes.substr(0, result.figures.keys));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.figures.keys, script.bytes.size());
  std::cout << session.name << ": " << result.figures.keys << " keys, "
            << result.figures.hiddenViews << " \"H\" views, " << result.figures.facesPainted
            << " faces painted, " << result.figures.splits << " splits, "
            << result.figures.forcedPaints << " forced paints\n";
}

INSTANTIATE_TEST_SUITE_P(Hardening, UserSessions, testing::ValuesIn(User_Sessions()),
                         [](const testing::TestParamInfo<UserSession>& info) {
                           return info.param.name;
                         });

// The sessions count the painter's work through a painter of their own; it
// must paint exactly what the viewer's does.
TEST(CountingPainter, PaintsTheSamePictureAsTheViewersPainter) {
  const KeyScript script = Parse_Key_Script("3 <Right>*15 <Up>*2 r <Right>*3 v <PgUp>*8 h");
  ASSERT_TRUE(script.ok) << script.error;
  const SessionResult counted = Run_Checked_Session(Reference_Pictures("vga"), script.bytes);
  ASSERT_EQ(counted.end, SessionEnd::ScriptUsedUp) << counted.failure;
  EXPECT_GT(counted.figures.splits, 0U) << "the session should make the painter split";

  MemoryDisplay memory("vga");
  memory.Push_Keys(script.bytes);
  Use_Display(memory);
  EXPECT_THROW(Run_Viewer(), ScriptEnded);
  const auto shown = Screen().Visual();
  const Pixels plain(shown.begin(), shown.end());
  Reset_Graphics();
  EXPECT_EQ(Picture_Difference(counted.shownAtEnd, plain, Vga_Adapter().width), "");
}

}  // namespace
