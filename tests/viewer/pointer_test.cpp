// The pointer drives the key loop as the keys do: a drag or a wheel on the
// memory display gives the same picture and the same call record as the
// arrow and page keys it stands for, whatever is selected and in either mode.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "viewer_run.h"

namespace {

struct SameAs {
  const char* name;
  const char* pointer;  // a script with pointer tokens
  const char* keys;     // the keys it must amount to
};

void PrintTo(const SameAs& c, std::ostream* os) {
  *os << c.name;
}

// Page pixels: x to the right, y downwards. One arrow for every 32 pixels;
// the picture follows the hand, so the eye takes the opposite arrows.
const SameAs sameAs[] = {
    {"RotateASolidRight", "3 r <Drag 320,0>", "3 r <Right>*10"},
    {"RotateASolidUp", "3 r <Drag 0,-96>", "3 r <Up>*3"},
    {"MoveASolidDownAndLeft", "1 <Drag -64,64>", "1 <Left> <Down> <Left> <Down>"},
    {"TurnTheEyeRight", "r <Drag 320,0>", "r <Left>*10"},
    {"MoveTheEyeUp", "<Drag 0,-64>", "<Down>*2"},
    {"TheSenseFollowsTheSelection", "<Drag 64,0> 2 <Drag 64,0> v <Drag 64,0>",
     "<Left>*2 2 <Right>*2 v <Left>*2"},
    {"TheRemainderIsCarriedAcrossMotions", "4 <Press> <Move 20,0>*8 <Release>", "4 <Right>*5"},
    {"ReleaseDropsTheRemainder", "4 <Drag 20,0> <Drag 20,0>", "4"},
    {"AClickDoesNothing", "3 <Press> <Release>", "3"},
    {"TheWheelGivesPageKeys", "<Wheel 3> 5 <Wheel -2>", "<PgUp>*3 5 <PgDn>*2"},
    {"ALongMotionGivesTwoKeysAndQQuits", "3 <Press> <Move 3200,0> q <Move 320,0>", "3 <Right>*2 q"},
    {"ADragKeyEndsTheHiddenLineView", "h <Drag 32,0>", "h <Left>"},
};

class PointerDrives : public ViewerTest, public testing::WithParamInterface<SameAs> {};

TEST_P(PointerDrives, AsItsKeysDo) {
  const RunEnd byKeys = Run(GetParam().keys, "vga", true);
  const std::vector<std::string> keyCalls = Calls();
  const std::vector<std::uint8_t> keyPicture = Shown_Page();
  const RunEnd byPointer = Run(GetParam().pointer, "vga", true);
  EXPECT_EQ(byPointer.ended, byKeys.ended);
  EXPECT_EQ(Calls(), keyCalls);
  EXPECT_EQ(Shown_Page(), keyPicture);
}

INSTANTIATE_TEST_SUITE_P(Viewer, PointerDrives, testing::ValuesIn(sameAs),
                         [](const testing::TestParamInfo<SameAs>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
