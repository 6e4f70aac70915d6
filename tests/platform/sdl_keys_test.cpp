// SDL events, as the window receives them, read back through ReadKey. The
// events are pushed into SDL's own queue, on SDL's dummy video driver.
#include <csignal>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_display.h"

namespace {

// mod and repeat default to a plain first press, so most rows of the table give only the scancode
// and the key code.
struct Press {
  SDL_Scancode scancode;
  SDL_Keycode sym;  // the layout's key code for the scancode
  Uint16 mod = KMOD_NONE;
  // An auto-repeat, as SDL flags it while a key is held. The cases expect one to be dropped while
  // a byte is waiting, even the second byte of an arrow, and one that is still queued to go when
  // its key is released.
  bool repeat = false;
};
struct Release {
  SDL_Scancode scancode;
  SDL_Keycode sym;
};
struct Event {
  Uint32 type;  // SDL_QUIT, or a window event's kind with type SDL_WINDOWEVENT
  Uint8 windowEvent = 0;
};
// An arrow or function key takes two of these in a row, first 0 and then its scan code.
struct Expect {
  int byte;  // ReadKey must give it, and KeyPressed must say so first
};
using Step = std::variant<Press, Release, Event, Expect>;

struct KeyCase {
  std::string name;
  std::vector<Step> steps;  // after the last, no key may be waiting
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& keyCase, std::ostream* out) {
  *out << keyCase.name;
}

// SDL_PushEvent returns 1 for an event it queued, 0 for one that a filter refused and a negative
// number on failure, so this also checks that the event got past any filter. The ASSERT leaves
// only this function; the calling test goes on.
void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// SDL_Event is a union that starts with the type, so event.type and event.key.type are the same
// storage. The state is derived from the type, so that a key-up cannot claim to be pressed.
SDL_Event Key_Event(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, bool repeat) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

class SdlWindowKeys : public testing::Test {
 protected:
  // SDL reads the driver hint when its video part starts, so the hint has to come before
  // InitGraph. If the ASSERT at the end fails, GoogleTest skips the test body but still runs
  // TearDown.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Reset_Graphics();
    Use_Display(display_);
    int driver = 0;
    int mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk) << SDL_GetError();
  }
  void TearDown() override {
    CloseGraph();
    Reset_Graphics();
  }

  // Plays the steps in order, so an Expect between two events fixes what has been read before the
  // second one arrives. Events with no Expect between them are all pushed before the next
  // KeyPressed call. An empty list leaves only the closing check that no key waits.
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (const auto* press = std::get_if<Press>(&step)) {
        Push(Key_Event(SDL_KEYDOWN, press->scancode, press->sym, press->mod, press->repeat));
      } else if (const auto* release = std::get_if<Release>(&step)) {
        Push(Key_Event(SDL_KEYUP, release->scancode, release->sym, KMOD_NONE, false));
      } else if (const auto* event = std::get_if<Event>(&step)) {
        // Zeroed first, so that the fields not set here hold no garbage. For SDL_QUIT the window
        // byte stays 0 and carries no meaning.
        SDL_Event sdlEvent{};
        sdlEvent.type = event->type;
        sdlEvent.window.event = event->windowEvent;
        Push(sdlEvent);
      } else {
        const int byte = std::get<Expect>(step).byte;
        // ReadKey is called only once a key is known to be waiting. A missing key ends Run here
        // with the byte it was waiting for, and the closing check is skipped too.
        ASSERT_TRUE(KeyPressed()) << "waiting for " << byte;
        EXPECT_EQ(ReadKey(), byte);
      }
    }
    EXPECT_FALSE(KeyPressed());
  }

  SdlDisplay display_;
};

// The parameter comes in through WithParamInterface rather than TestWithParam, because the same
// fixture also serves plain TEST_F tests and a suite whose parameter is an int.
class SdlKeyMapping : public SdlWindowKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyMapping, ReadKeyDelivers) {
  Run(GetParam().steps);
}

constexpr Uint16 shift = KMOD_LSHIFT;
constexpr Uint16 caps = KMOD_CAPS;
constexpr Uint16 numLock = KMOD_NUM;
constexpr SDL_Keycode eAcute = 0xE9;  // é, as an AZERTY key reports it
constexpr SDL_Keycode pound = 0xA3;   // £

// A key and the bytes it gives alone: one press, nothing waiting after.
KeyCase Alone(std::string name, Press press, const std::vector<int>& bytes) {
  // Up with bytes {0, 72} becomes Press, Expect 0, Expect 72. Run then fails if a third byte is
  // waiting.
  std::vector<Step> steps{press};
  for (const int byte : bytes)
    steps.emplace_back(Expect{byte});
  return {std::move(name), std::move(steps)};
}

// A key that must give nothing: a letter pressed after it comes first.
KeyCase Nothing(std::string name, Press press) {
  // The z makes silence visible: a byte from the key under test would be read in its place, and
  // one arriving after it would fail Run's closing check. It also shows that the key left the
  // keyboard able to take the next press.
  return {std::move(name), {press, Press{SDL_SCANCODE_Z, SDLK_z}, Expect{'z'}}};
}

// Seventeen letters into the buffer of sixteen, then a quit request: Esc
// comes first, and the sixteen letters that fitted after it.
std::vector<Step> Full_Buffer_Then(const Step& quit) {
  std::vector<Step> steps;
  // 17 presses, the quit, the Esc and 16 letters: 35 steps.
  steps.reserve(17 + 1 + 1 + 16);
  for (int i = 0; i < 17; ++i) {
    // SDL numbers the letters consecutively both as scancodes and as key codes, so i = 0 gives A
    // with 'a' and i = 16 gives Q with 'q'.
    steps.emplace_back(Press{static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), SDLK_a + i});
  }
  steps.push_back(quit);
  steps.emplace_back(Expect{27});
  // Reads a to p. The seventeenth letter, q, found the buffer full; if it had been kept after all,
  // Run's closing check would find it.
  for (int i = 0; i < 16; ++i)
    steps.emplace_back(Expect{'a' + i});
  return steps;
}

// The rows set scancode against key code to show which one decides. A letter follows the layout:
// the Q position reporting a gives 'a'. The digit row follows the position: the 2 key reporting é
// still gives '2'. Keypad digits depend on the Num Lock bit in mod: Keypad 8 gives {0, 72} without
// it, the same as Up, and '8' with it. The rows written out in full at the end need several
// presses, a release or a quit in a set order, which Alone and Nothing cannot express.
const KeyCase mappings[] = {
    Alone("Letter", {SDL_SCANCODE_A, SDLK_a}, {'a'}),
    Alone("ShiftLetter", {SDL_SCANCODE_A, SDLK_a, shift}, {'A'}),
    Alone("CapsLockLetter", {SDL_SCANCODE_A, SDLK_a, caps}, {'A'}),
    Alone("ShiftUndoesCapsLock", {SDL_SCANCODE_A, SDLK_a, shift | caps}, {'a'}),
    Alone("RightShiftLetter", {SDL_SCANCODE_Q, SDLK_q, KMOD_RSHIFT}, {'Q'}),
    Alone("LetterFollowsTheLayout", {SDL_SCANCODE_Q, SDLK_a}, {'a'}),
    Alone("DigitRow", {SDL_SCANCODE_3, SDLK_3}, {'3'}),
    Alone("DigitRowOnAzerty", {SDL_SCANCODE_2, eAcute}, {'2'}),
    Alone("DigitRowZeroOnAzerty", {SDL_SCANCODE_0, 0xE0}, {'0'}),
    Alone("Space", {SDL_SCANCODE_SPACE, SDLK_SPACE}, {' '}),
    Alone("Punctuation", {SDL_SCANCODE_MINUS, SDLK_MINUS}, {'-'}),
    Alone("Escape", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, {27}),
    Alone("Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN}, {13}),
    Alone("KeypadEnter", {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER}, {13}),
    Alone("Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {8}),
    Alone("Tab", {SDL_SCANCODE_TAB, SDLK_TAB}, {9}),
    Alone("Up", {SDL_SCANCODE_UP, SDLK_UP}, {0, 72}),
    Alone("Down", {SDL_SCANCODE_DOWN, SDLK_DOWN}, {0, 80}),
    Alone("Left", {SDL_SCANCODE_LEFT, SDLK_LEFT}, {0, 75}),
    Alone("Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT}, {0, 77}),
    Alone("PageUp", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP}, {0, 73}),
    Alone("PageDown", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN}, {0, 81}),
    Alone("Home", {SDL_SCANCODE_HOME, SDLK_HOME}, {0, 71}),
    Alone("End", {SDL_SCANCODE_END, SDLK_END}, {0, 79}),
    Alone("Insert", {SDL_SCANCODE_INSERT, SDLK_INSERT}, {0, 82}),
    Alone("Delete", {SDL_SCANCODE_DELETE, SDLK_DELETE}, {0, 83}),
    Alone("F1", {SDL_SCANCODE_F1, SDLK_F1}, {0, 59}),
    Alone("F10", {SDL_SCANCODE_F10, SDLK_F10}, {0, 68}),
    Alone("F11", {SDL_SCANCODE_F11, SDLK_F11}, {0, 133}),
    Alone("F12", {SDL_SCANCODE_F12, SDLK_F12}, {0, 134}),
    Alone("ShiftArrow", {SDL_SCANCODE_UP, SDLK_UP, shift}, {0, 72}),
    Alone("Keypad8NumLockOff", {SDL_SCANCODE_KP_8, SDLK_KP_8}, {0, 72}),
    Alone("Keypad2NumLockOff", {SDL_SCANCODE_KP_2, SDLK_KP_2}, {0, 80}),
    Alone("Keypad4NumLockOff", {SDL_SCANCODE_KP_4, SDLK_KP_4}, {0, 75}),
    Alone("Keypad6NumLockOff", {SDL_SCANCODE_KP_6, SDLK_KP_6}, {0, 77}),
    Alone("Keypad9NumLockOff", {SDL_SCANCODE_KP_9, SDLK_KP_9}, {0, 73}),
    Alone("Keypad3NumLockOff", {SDL_SCANCODE_KP_3, SDLK_KP_3}, {0, 81}),
    Alone("Keypad7NumLockOff", {SDL_SCANCODE_KP_7, SDLK_KP_7}, {0, 71}),
    Alone("Keypad1NumLockOff", {SDL_SCANCODE_KP_1, SDLK_KP_1}, {0, 79}),
    Alone("Keypad0NumLockOff", {SDL_SCANCODE_KP_0, SDLK_KP_0}, {0, 82}),
    Alone("KeypadPeriodNumLockOff", {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD}, {0, 83}),
    Alone("Keypad8NumLockOn", {SDL_SCANCODE_KP_8, SDLK_KP_8, numLock}, {'8'}),
    Alone("Keypad0NumLockOn", {SDL_SCANCODE_KP_0, SDLK_KP_0, numLock}, {'0'}),
    Alone("KeypadPeriodNumLockOn", {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, numLock}, {'.'}),
    Alone("KeypadPlusEitherWay", {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS}, {'+'}),
    Nothing("Keypad5NumLockOff", {SDL_SCANCODE_KP_5, SDLK_KP_5}),
    Nothing("CtrlLetter", {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL}),
    Nothing("AltLetter", {SDL_SCANCODE_X, SDLK_x, KMOD_LALT}),
    Nothing("CtrlArrow", {SDL_SCANCODE_UP, SDLK_UP, KMOD_RCTRL}),
    Nothing("SystemKeyLetter", {SDL_SCANCODE_Q, SDLK_q, KMOD_LGUI}),
    Nothing("AltGrLetter", {SDL_SCANCODE_E, SDLK_e, KMOD_MODE}),
    Nothing("AltEnterIsTheWindows", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT}),
    Nothing("NonAsciiKey", {SDL_SCANCODE_APOSTROPHE, eAcute}),
    Nothing("NonAsciiShiftedKey", {SDL_SCANCODE_GRAVE, pound, shift}),
    Nothing("KeyWithoutCharacter", {SDL_SCANCODE_F13, SDLK_F13}),
    Nothing("ModifierAlone", {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, shift}),

    {"RepeatWhileAKeyIsPendingIsDropped",
     {Press{SDL_SCANCODE_A, SDLK_a}, Press{SDL_SCANCODE_A, SDLK_a, 0, true},
      Press{SDL_SCANCODE_A, SDLK_a, 0, true}, Expect{'a'}}},
    {"RepeatIntoAnEmptyBufferArrives",
     {Press{SDL_SCANCODE_A, SDLK_a}, Expect{'a'}, Press{SDL_SCANCODE_A, SDLK_a, 0, true},
      Expect{'a'}}},
    {"RepeatIsDroppedWhileTheScanCodeIsDue",
     {Press{SDL_SCANCODE_UP, SDLK_UP}, Expect{0}, Press{SDL_SCANCODE_UP, SDLK_UP, 0, true},
      Expect{72}}},
    {"KeyUpDiscardsTheQueuedRepeat",
     {Press{SDL_SCANCODE_A, SDLK_a}, Expect{'a'}, Press{SDL_SCANCODE_A, SDLK_a, 0, true},
      Release{SDL_SCANCODE_A, SDLK_a}}},
    {"KeyUpKeepsThePress",
     {Press{SDL_SCANCODE_A, SDLK_a}, Release{SDL_SCANCODE_A, SDLK_a}, Expect{'a'}}},
    {"QuitWithAFullBufferComesFirst", Full_Buffer_Then(Event{SDL_QUIT})},
    {"WindowCloseWithAFullBufferComesFirst",
     Full_Buffer_Then(Event{SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE})},
    {"WindowCloseIsOneEsc",
     {Press{SDL_SCANCODE_A, SDLK_a}, Event{SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE}, Event{SDL_QUIT},
      Expect{27}, Expect{'a'}}},
    {"QuitWaitsForTheDueScanCode",
     {Press{SDL_SCANCODE_UP, SDLK_UP}, Expect{0}, Event{SDL_QUIT}, Expect{72}, Expect{27}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyMapping, testing::ValuesIn(mappings),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           // Becomes the end of the test's name, so each case name has to be
                           // unique and made of letters, digits or underscores only.
                           return info.param.name;
                         });

// SIGINT and SIGTERM reach the program as a quit request, through SDL's own
// handlers, which turn them into SDL_QUIT.
class SdlSignalQuits : public SdlWindowKeys, public testing::WithParamInterface<int> {};

// Without a handler in place, the default action of either signal would end the whole test
// program, so reaching Run already shows that the signal was caught.
TEST_P(SdlSignalQuits, AsEscBeforeQueuedKeys) {
  // Queued before the signal, so reading 27 first shows that the quit overtakes a key that was
  // there earlier.
  Push(Key_Event(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, false));
  // raise returns after the handler has run, so the signal has been taken before Run starts
  // reading.
  ASSERT_EQ(std::raise(GetParam()), 0);
  Run({Expect{27}, Expect{'a'}});
}

INSTANTIATE_TEST_SUITE_P(Signals, SdlSignalQuits, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == SIGINT ? std::string("Sigint")
                                                       : std::string("Sigterm");
                         });

// The mouse on the window of the dummy driver (640 x 480, the page at
// scale 1): drags and the wheel become arrows and page keys, read back
// through ReadKey.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  // which names the device: 0 stands for an ordinary mouse here, while SDL_TOUCH_MOUSEID marks the
  // mouse events that SDL makes from a touch.
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// buttons is the mask of buttons held during the move, not one button's number. The default holds
// the left one, as in a drag; 0 is a move with nothing pressed.
SDL_Event Motion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.state = buttons;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL reports a turn both as whole notches and as a fraction, so both fields are filled. The cast
// drops the fraction: 0.5 notches would give y = 0 and preciseY = 0.5.
SDL_Event Wheel(float notches, bool flipped) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Pins the drag distance that makes an arrow: 32 pixels give one, and 40 still give only one. The
// 32 to the right arrive as 20 and then 12, so short moves have to add up across events.
TEST_F(SdlWindowKeys, ADragGivesArrowsThePictureFollows) {
  Set_Drag_Sense(false);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 240));
  Push(Motion(340, 240));
  Push(Motion(352, 200));  // 32 right and 40 up in all
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 352, 200));
  // Without the button, motion is dropped as SDL queues it: it wakes nobody.
  SDL_Event idle = Motion(500, 100, 0, 0);
  // The result 0 means that a filter refused the event. Push would fail here, since it demands 1.
  EXPECT_EQ(SDL_PushEvent(&idle), 0);
  Run({Expect{0}, Expect{77}, Expect{0}, Expect{72}});
  // The eye goes the other way.
  Set_Drag_Sense(true);
  // 32 right and 32 down now give Left and Up, the reverse of the directions dragged.
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 240));
  Push(Motion(352, 272));
  Run({Expect{0}, Expect{75}, Expect{0}, Expect{72}});
}

// The right button's press and release are queued but make no key, while its motion is refused at
// the queue just like a move with no button held.
TEST_F(SdlWindowKeys, OtherButtonsAndFingersGiveNothing) {
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 240));
  SDL_Event rightDrag = Motion(480, 240, 0, SDL_BUTTON_RMASK);
  EXPECT_EQ(SDL_PushEvent(&rightDrag), 0);
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 480, 240));
  // A touch counts once: as the mouse events SDL makes of it, never as its
  // finger events too.
  Push(Finger(SDL_FINGERDOWN, 0.5F, 0.5F));
  // From 0.5 to 0.9 of a 640-pixel window is 256 pixels, far more than one arrow's worth, so a
  // finger drag that was counted would show up as extra bytes.
  Push(Finger(SDL_FINGERMOTION, 0.9F, 0.5F));
  Push(Finger(SDL_FINGERUP, 0.9F, 0.5F));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 240, SDL_TOUCH_MOUSEID));
  Push(Motion(352, 240, SDL_TOUCH_MOUSEID));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 352, 240, SDL_TOUCH_MOUSEID));
  // One Left for 32 pixels to the right, the sense that Set_Drag_Sense(true) gives in the drag
  // test.
  Run({Expect{0}, Expect{75}});
}

// The 20 pixels before the loss are too few for an arrow. The last motion still reports the left
// button held and lies 80 pixels from the press, so a drag that survived the loss would give one.
TEST_F(SdlWindowKeys, FocusLostEndsTheDrag) {
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 240));
  Push(Motion(340, 240));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(lost);
  Push(Motion(400, 240));
  Run({});
}

// Turning one notch up gives PageUp (73), one down PageDown (81). With the flipped flag the same
// +1 means down, so the direction has to be read together with the amount.
TEST_F(SdlWindowKeys, TheWheelGivesPageKeys) {
  Push(Wheel(1, false));
  Push(Wheel(-1, false));
  Run({Expect{0}, Expect{73}, Expect{0}, Expect{81}});
  Push(Wheel(1, true));  // natural scrolling reports the other way round
  Run({Expect{0}, Expect{81}});
}

}  // namespace
