// The keyboard buffer's rules, as scripts of key events, the pointer's drags
// and wheel, and takes.
#include "platform/key_buffer.h"

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/pointer_keys.h"

namespace {

// A key going down. The stroke is what the program will read; key is the physical key, which ties
// a later Up to the repeats it has to discard.
struct Down {
  KeyStroke stroke;
  int key;
  bool repeat = false;
};
struct Up {
  int key;
};
struct Quit {};
struct Take {};  // one byte taken now, between events
// The pointer, in page pixels.
struct Press {
  // The default is the centre of a 640 x 480 page, the point from which the drag scripts count
  // their travel.
  double x = 320;
  double y = 240;
  bool onPicture = true;
};
// A position on the page and not a distance: after a default Press, MoveTo{340, 240} is 20 pixels
// of travel.
struct MoveTo {
  double x;
  double y;
};
struct Lift {};  // the button released, or the focus lost
struct Wheel {
  // Positive is away from the user and gives page up, negative gives page down; parts of a notch
  // are allowed.
  double notches;
};
struct Sense {
  DragSense sense;
};
using Step = std::variant<Down, Up, Quit, Take, Press, MoveTo, Lift, Wheel, Sense>;

constexpr int keyA = 4;  // physical-key ids as a display would number them
constexpr int keyB = 5;
constexpr int keyUp = 82;
constexpr KeyStroke a{'a'};
constexpr KeyStroke b{'b'};
// The flag marks an extended key, which is read as two bytes: a zero, then the scan code.
constexpr KeyStroke up{scanUp, true};

struct Script {
  std::string name;
  std::vector<Step> steps;
  std::vector<int> bytes;  // taken by the Take steps, then all that is left
};

// Plays a script into a buffer of its own, so no state passes from one script to the next, and
// returns the bytes in the order a program would read them.
std::vector<int> Bytes_Delivered(const std::vector<Step>& steps) {
  KeyBuffer buffer;
  std::vector<int> taken;
  for (const Step& step : steps) {
    if (const auto* down = std::get_if<Down>(&step)) {
      Key_Down(buffer, down->stroke, down->key, down->repeat);
    } else if (const auto* release = std::get_if<Up>(&step)) {
      Key_Up(buffer, release->key);
    } else if (std::holds_alternative<Quit>(step)) {
      Request_Quit(buffer);
    } else if (const auto* press = std::get_if<Press>(&step)) {
      Pointer_Down(buffer, press->x, press->y, press->onPicture);
    } else if (const auto* move = std::get_if<MoveTo>(&step)) {
      Pointer_Move(buffer, move->x, move->y);
    } else if (std::holds_alternative<Lift>(step)) {
      Pointer_Up(buffer);
    } else if (const auto* wheel = std::get_if<Wheel>(&step)) {
      Wheel_Turned(buffer, wheel->notches);
    } else if (const auto* sense = std::get_if<Sense>(&step)) {
      Set_Sense(buffer, sense->sense);
    } else if (Key_Pending(buffer)) {
      taken.push_back(Take_Byte(buffer));
    }
  }
  // Drains byte by byte, so an extended key still queued takes two rounds.
  while (Key_Pending(buffer))
    taken.push_back(Take_Byte(buffer));
  return taken;
}

// Fresh presses of 'a', 'b', 'c' and so on, each with its own key id and none taken in between, to
// fill the buffer to a known depth.
std::vector<Step> Presses(int count) {
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    steps.emplace_back(Down{KeyStroke{static_cast<unsigned char>('a' + i)}, i});
  return steps;
}

// The bytes that Presses(count) gives if none is dropped. Presses(17) is expected to give
// Letters(16), as the last key finds no room.
std::vector<int> Letters(int count) {
  std::vector<int> bytes;
  bytes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    bytes.push_back('a' + i);
  return bytes;
}

// Appends the further lists to the first from left to right. The element type comes from the first
// argument, so callers spell out its vector type and do not pass a bare braced list.
template <typename T, typename... More>
std::vector<T> Concat(std::vector<T> all, const More&... more) {
  (all.insert(all.end(), more.begin(), more.end()), ...);
  return all;
}

class KeyBufferScript : public testing::TestWithParam<Script> {};

TEST_P(KeyBufferScript, DeliversTheseBytes) {
  EXPECT_EQ(Bytes_Delivered(GetParam().steps), GetParam().bytes);
}

// In RepeatWaitsWhileTheScanCodeIsDue the first Take reads 0, so the repeat that follows is
// dropped because the scan code is still owed. The second Take reads it and empties the buffer,
// and the next repeat gets in: 0, scanUp, 0, scanUp. Quit goes ahead of queued keys but not
// between the two bytes of a key. It also needs no room among the 16 keys: 16 presses and a Quit
// give 17 bytes, Esc first.
const Script scripts[] = {
    {"ExtendedKeyGivesZeroThenScanCode", {Down{up, keyUp}, Down{a, keyA}}, {0, scanUp, 'a'}},
    {"PressesKeepTheirOrder", {Down{b, keyB}, Down{a, keyA}, Down{b, keyB}}, {'b', 'a', 'b'}},
    {"RepeatIsDroppedWhileAKeyIsPending",
     {Down{a, keyA}, Down{a, keyA, true}, Down{a, keyA, true}},
     {'a'}},
    {"RepeatOfAnotherKeyIsDroppedToo", {Down{a, keyA}, Down{b, keyB, true}}, {'a'}},
    {"RepeatJoinsAnEmptyBuffer",
     {Down{a, keyA}, Take{}, Down{a, keyA, true}, Take{}, Down{a, keyA, true}},
     {'a', 'a', 'a'}},
    {"RepeatWaitsWhileTheScanCodeIsDue",
     {Down{up, keyUp}, Take{}, Down{up, keyUp, true}, Take{}, Down{up, keyUp, true}},
     {0, scanUp, 0, scanUp}},
    {"KeyUpDiscardsItsQueuedRepeat", {Down{a, keyA}, Take{}, Down{a, keyA, true}, Up{keyA}}, {'a'}},
    {"KeyUpKeepsThePressItself", {Down{a, keyA}, Up{keyA}}, {'a'}},
    {"KeyUpOfAnotherKeyKeepsTheRepeat",
     {Down{a, keyA}, Take{}, Down{a, keyA, true}, Up{keyB}},
     {'a', 'a'}},
    {"ScanCodeFollowsItsZeroWhateverArrives",
     {Down{up, keyUp}, Take{}, Down{a, keyA}, Quit{}},
     {0, scanUp, keyEscape, 'a'}},
    {"KeyUpDoesNotSplitAnExtendedKey",
     {Down{up, keyUp}, Take{}, Down{up, keyUp, true}, Up{keyUp}},
     {0, scanUp}},
    {"QuitComesBeforeQueuedKeys", {Down{a, keyA}, Down{b, keyB}, Quit{}}, {keyEscape, 'a', 'b'}},
    {"QuitTwiceIsOneEsc", {Quit{}, Quit{}}, {keyEscape}},
    {"SixteenKeysFitTheSeventeenthIsDropped", Presses(17), Letters(16)},
    {"ExtendedKeysCountAsOneKeyEach",
     Concat(Presses(15), std::vector<Step>{Down{up, keyUp}, Down{b, keyB}}),
     Concat(Letters(15), std::vector<int>{0, scanUp})},
    {"QuitIsNotDroppedByAFullBuffer", Concat(Presses(16), std::vector<Step>{Quit{}}),
     Concat(std::vector<int>{keyEscape}, Letters(16))},
    {"TakingMakesRoomAgain",
     Concat(Presses(16), std::vector<Step>{Take{}, Down{KeyStroke{'z'}, 99}}),
     Concat(Letters(16), std::vector<int>{'z'})},
};

INSTANTIATE_TEST_SUITE_P(Rules, KeyBufferScript, testing::ValuesIn(scripts),
                         [](const testing::TestParamInfo<Script>& info) {
                           // GoogleTest makes this part of the test's name, so names must be
                           // unique within the list and hold no spaces or punctuation.
                           return info.param.name;
                         });

// A drag to (320 + dx, 240 + dy) from the page's centre, a pixel at a time
// along x and then along y, each key taken as soon as it is given (a program
// that keeps up).
std::vector<Step> Slow_Drag(int dx, int dy) {
  // Each motion is followed by two Takes because an arrow is two bytes. A motion that completes no
  // step leaves both without effect.
  std::vector<Step> steps{Press{}};
  for (int i = 1; i <= std::abs(dx); ++i)
    steps.insert(steps.end(), {MoveTo{320.0 + (dx < 0 ? -i : i), 240}, Take{}, Take{}});
  // x stays at the end of the first leg, so only vertical travel is added here.
  for (int i = 1; i <= std::abs(dy); ++i)
    steps.insert(steps.end(), {MoveTo{320.0 + dx, 240.0 + (dy < 0 ? -i : i)}, Take{}, Take{}});
  steps.emplace_back(Lift{});
  return steps;
}

// The bytes of count presses of one extended key, each a zero and its scan code; the wheel's page
// keys are written with it too.
std::vector<int> Arrows(unsigned char scanCode, int count) {
  std::vector<int> bytes;
  for (int i = 0; i < count; ++i)
    bytes.insert(bytes.end(), {0, scanCode});
  return bytes;
}

// Steps that choose how a drag is read: for an object the arrows follow the pointer, for the eye
// they point the other way.
const Sense forObject{DragSense::Object};
const Sense forEye{DragSense::Eye};

// An arrow is due for every 32 pixels, counted on each axis by itself: 31.5 across and 31.5 down
// give nothing. Three motions of 20 make 60, one arrow with 28 carried over. At most two pointer
// keys wait at a time, so a jump of 3200 pixels leaves two arrows and the rest is lost, not
// delivered later. In TheSenseWhenTakenDecides a downward drag becomes scanUp because the eye's
// sense holds when the zero is taken; changing it back before the second byte does not alter the
// key.
const Script pointerScripts[] = {
    {"DragRightGivesAnArrowEvery32Pixels", Concat(std::vector<Step>{forObject}, Slow_Drag(320, 0)),
     Arrows(scanRight, 10)},
    {"DragUpAndLeftForAnObject", Concat(std::vector<Step>{forObject}, Slow_Drag(-64, -96)),
     Concat(Arrows(scanLeft, 2), Arrows(scanUp, 3))},
    {"TheEyeTakesTheOppositeArrows", Concat(std::vector<Step>{forEye}, Slow_Drag(64, -32)),
     Concat(Arrows(scanLeft, 2), Arrows(scanDown, 1))},
    {"TheSenseWhenTakenDecides",
     {forObject, Press{}, MoveTo{320, 240 + 32}, forEye, Take{}, forObject},
     Arrows(scanUp, 1)},
    {"TheRemainderIsCarriedToTheNextMotion",
     {forObject, Press{}, MoveTo{340, 240}, MoveTo{360, 240}, MoveTo{380, 240}, Take{}, Take{}},
     Arrows(scanRight, 1)},
    {"ShortOfAStepGivesNothing", {Press{}, MoveTo{351.5, 271.5}, Lift{}}, {}},
    {"AClickWithoutTravelGivesNothing", {Press{}, Lift{}, Press{}, Lift{}}, {}},
    {"ReleaseDropsWhatIsOwed",
     {forObject, Press{}, MoveTo{340, 240}, Lift{}, Press{}, MoveTo{340, 240}, Lift{}},
     {}},
    {"MotionWithoutTheButtonGivesNothing", {MoveTo{0, 0}, MoveTo{639, 479}}, {}},
    {"APressBesideThePictureStartsNothing", {Press{-10, 240, false}, MoveTo{630, 240}, Lift{}}, {}},
    {"ALongMotionKeepsTwoKeysWaiting",
     {forObject, Press{}, MoveTo{3520, 240}, Lift{}},
     Arrows(scanRight, 2)},
    {"TravelBeyondTheTwoIsDroppedNotKept",
     {forObject, Press{}, MoveTo{3520, 240}, Take{}, Take{}, Take{}, Take{}, MoveTo{3530, 240}},
     Arrows(scanRight, 2)},
    {"AQuickDiagonalGoesBothWays",
     {forObject, Press{}, MoveTo{3520, -2960}},
     Concat(Arrows(scanRight, 1), Arrows(scanUp, 1))},
    {"TypedKeysKeepTheirRoomDuringADrag",
     Concat(std::vector<Step>{forObject, Press{}, MoveTo{3520, 240}}, Presses(14),
            std::vector<Step>{MoveTo{6720, 240}}),
     Concat(Arrows(scanRight, 2), Letters(14))},
    {"TypedKeyComesAfterTheDragsWaiting",
     {forObject, Press{}, MoveTo{3520, 240}, Down{KeyStroke{'q'}, 16}},
     Concat(Arrows(scanRight, 2), std::vector<int>{'q'})},
    {"WheelAwayIsPageUpTowardsPageDown",
     {Wheel{1}, Take{}, Take{}, Wheel{-1}},
     Concat(Arrows(scanPageUp, 1), Arrows(scanPageDown, 1))},
    {"WheelFractionsAddUp", {Wheel{0.4}, Wheel{0.4}, Wheel{0.4}}, Arrows(scanPageUp, 1)},
    {"WheelKeysAreTheSameForTheEye", {forEye, Wheel{1}}, Arrows(scanPageUp, 1)},
    {"AFastWheelKeepsTwoWaiting", {Wheel{5}}, Arrows(scanPageUp, 2)},
};

// A second list for the same test body; the prefix Pointer keeps its test names apart from those
// under Rules.
INSTANTIATE_TEST_SUITE_P(Pointer, KeyBufferScript, testing::ValuesIn(pointerScripts),
                         [](const testing::TestParamInfo<Script>& info) {
                           return info.param.name;
                         });

TEST(KeyBuffer, ClearForgetsKeysDueScanCodeAndQuit) {
  KeyBuffer buffer;
  Key_Down(buffer, up, keyUp, false);
  Key_Down(buffer, a, keyA, false);
  Request_Quit(buffer);
  // Esc is read ahead of the two queued keys. This uses up the first request, so a second is made
  // below for the clearing to forget.
  ASSERT_EQ(Take_Byte(buffer), keyEscape);
  Request_Quit(buffer);
  Clear_Keys(buffer);
  EXPECT_FALSE(Key_Pending(buffer));
  // Sent as a repeat on purpose: a repeat is accepted only when nothing is pending, so this fails
  // if any key outlived the clearing.
  EXPECT_TRUE(Key_Down(buffer, b, keyB, true));
  EXPECT_EQ(Take_Byte(buffer), 'b');
}

}  // namespace
