// The PC keyboard buffer that every display with real keys fills: at most 16
// keys, each one character or 0 and a scan code, taken a byte at a time.
//
// Keys are told apart by an integer physical-key id of the display's choosing
// (SDL's scancode, a browser's key code name mapped to a number), so that a
// key-up can find the repeats its key-down left queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

// What one key press delivers: a character, or 0 and then the scan code.
struct KeyStroke {
  unsigned char code = 0;  // the character, or the scan code when extended
  bool extended = false;
};

// One key in the buffer, with where it came from.
struct QueuedKey {
  KeyStroke stroke;
  int physicalKey = 0;   // the display's id of the key that made it
  bool repeat = false;   // made by holding the key down
  bool pointer = false;  // made by a drag or the wheel (pointer_keys.h)
  // An arrow made by a drag, for a selected object: with the eye selected
  // it is taken as the opposite arrow, so that the picture follows the hand.
  bool followsDrag = false;
};

// Which way a drag's arrows go when taken: whether the eye is selected.
enum class DragSense : std::uint8_t { Object, Eye };

// The primary button's drag over the picture, in page pixels.
struct PointerDrag {
  bool held = false;  // pressed on the picture and not yet released
  double x = 0;       // where the pointer was last, page pixels
  double y = 0;
  double owedX = 0;  // travel not yet given as keys, page pixels
  double owedY = 0;
};

struct KeyBuffer {
  static constexpr std::size_t capacity = 16;  // keys, not bytes
  std::deque<QueuedKey> keys;                  // oldest first
  // The scan code of an extended key whose 0 has been taken: it comes next,
  // whatever arrives meanwhile, so the pair is never split.
  std::optional<unsigned char> scanCodeDue;
  // A request to end the program (window closed, SIGINT, SIGTERM): taken as
  // Esc before every queued key, so it is never dropped or kept waiting.
  bool quitDue = false;
  PointerDrag drag;
  double wheelOwed = 0;              // notches not yet given as keys; + away from the user
  DragSense sense = DragSense::Eye;  // the program starts with the eye selected
};

// A key-down. Dropped (false) when the buffer holds `capacity` keys, or when
// it is a repeat and any key is pending: a held key never runs ahead of the
// program.
bool Key_Down(KeyBuffer& buffer, KeyStroke stroke, int physicalKey, bool repeat);
// A key-up: the queued repeats of that key go, so a held key stops when it is
// released. Its first press, typed on purpose, stays.
void Key_Up(KeyBuffer& buffer, int physicalKey);
void Request_Quit(KeyBuffer& buffer);
bool Key_Pending(const KeyBuffer& buffer);
// The next byte: a due scan code, then a quit request (Esc), then the oldest
// key. Only when Key_Pending.
unsigned char Take_Byte(KeyBuffer& buffer);
// Forgets every key and request, and any drag (the window closed, graphics
// restart).
void Clear_Keys(KeyBuffer& buffer);
