// The keyboard buffer's rules, as scripts of key events and takes.
#include "platform/key_buffer.h"

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace {

// Plays short scripts of key events into a keyboard buffer and compares the bytes that come out. A
// script is a list of steps: presses, releases, quit requests and single takes. One function runs
// the steps against a new buffer and then drains it, so the expected bytes hold what was taken
// midway followed by what was left. The order of steps matters, since whether a repeat is accepted
// depends on what is pending at that moment.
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
using Step = std::variant<Down, Up, Quit, Take>;

constexpr int keyA = 4;  // physical-key ids as a display would number them
constexpr int keyB = 5;
constexpr int keyUp = 82;
constexpr KeyStroke a{'a'};
constexpr KeyStroke b{'b'};
constexpr KeyStroke up{scanUp, true};

struct Script {
  std::string name;
  std::vector<Step> steps;
  std::vector<int> bytes;  // taken by the Take steps, then all that is left
};

std::vector<int> Bytes_Delivered(const std::vector<Step>& steps) {
  KeyBuffer buffer;
  std::vector<int> taken;
  for (const Step& step : steps) {
    if (const auto* down = std::get_if<Down>(&step)) {
      Key_Down(buffer, down->stroke, down->key, down->repeat);
    } else if (const auto* release = std::get_if<Up>(&step)) {
      Key_Up(buffer, release->key);
    } else if (std::holds_alternative<Quit>(step)) {
      // A quit request is kept apart from the queued keys: it comes out as Esc ahead of them, and
      // a full buffer does not drop it.
      Request_Quit(buffer);
    } else if (Key_Pending(buffer)) {
      taken.push_back(Take_Byte(buffer));
    }
  }
  while (Key_Pending(buffer))
    taken.push_back(Take_Byte(buffer));
  return taken;
}

// Press i has the letter 'a' + i and the key id i, so 17 presses run from 'a' to 'q' and the
// dropped one can be told by its letter.
std::vector<Step> Presses(int count) {
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    steps.emplace_back(Down{KeyStroke{static_cast<unsigned char>('a' + i)}, i});
  return steps;
}

std::vector<int> Letters(int count) {
  std::vector<int> bytes;
  bytes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    bytes.push_back('a' + i);
  return bytes;
}

// The first list is taken by value and extended, so the caller's list is unchanged. The fold over
// the comma appends the others from left to right.
template <typename T, typename... More>
std::vector<T> Concat(std::vector<T> all, const More&... more) {
  (all.insert(all.end(), more.begin(), more.end()), ...);
  return all;
}

class KeyBufferScript : public testing::TestWithParam<Script> {};

TEST_P(KeyBufferScript, DeliversTheseBytes) {
  EXPECT_EQ(Bytes_Delivered(GetParam().steps), GetParam().bytes);
}

// An extended key is two bytes but one place in the buffer: 15 letters and the up key fill its 16
// places, giving 17 bytes, and the following 'b' is dropped. A repeat is accepted only when no
// byte is pending, and a scan code still due counts as pending. So after the first 0 is taken the
// repeat of up is lost, and after the scan code is taken the next one gets in.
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
                           return info.param.name;
                         });

TEST(KeyBuffer, ClearForgetsKeysDueScanCodeAndQuit) {
  KeyBuffer buffer;
  Key_Down(buffer, up, keyUp, false);
  Key_Down(buffer, a, keyA, false);
  Request_Quit(buffer);
  ASSERT_EQ(Take_Byte(buffer), keyEscape);
  // The first request was used up by the Take above, so a second is made for the clearing to
  // remove.
  Request_Quit(buffer);
  Clear_Keys(buffer);
  EXPECT_FALSE(Key_Pending(buffer));
  // Sent as a repeat on purpose: repeats join only an empty buffer, so its acceptance shows that
  // nothing was left behind.
  EXPECT_TRUE(Key_Down(buffer, b, keyB, true));
  EXPECT_EQ(Take_Byte(buffer), 'b');
}

}  // namespace
