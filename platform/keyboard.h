// The keyboard, as a PC BIOS delivers it: one byte per key; a key without a
// character gives 0 and then its scan code.
#pragma once

#include <string_view>

// Blocks until a key is waiting and takes it. Shows the visual page first.
unsigned char ReadKey();
// True when a key is waiting; does not take it. Shows the visual page first.
bool KeyPressed();
// Something besides the keys that may end a wait for one (files that
// change): a display looks at it about every lookMilliseconds while it waits.
class KeyWaitWatch {
 public:
  static constexpr int lookMilliseconds = 500;
  virtual ~KeyWaitWatch() = default;
  // True when the wait is to end for it.
  virtual bool Look() = 0;
};

// Waits as ReadKey does, showing the visual page, until a key waits (true;
// the key is not taken) or watch asks for the wait to end (false). Not a
// keyboard operation: never recorded.
bool Wait_For_Key(KeyWaitWatch& watch);
// A line for the user beside the picture (the window's title) until the
// next; empty: none. Never recorded.
void Show_Note(std::string_view note);

// Whether the eye is selected, so that a drag's arrows make the picture
// follow the pointer: the key loop says so whenever its selection changes.
// Not a keyboard operation: never recorded.
void Set_Drag_Sense(bool eyeSelected);

// Characters the keyboard delivers for keys with a fixed meaning.
inline constexpr unsigned char keyBackspace = 8;
inline constexpr unsigned char keyTab = 9;
inline constexpr unsigned char keyEnter = 13;
inline constexpr unsigned char keyEscape = 27;
inline constexpr unsigned char keyExtended = 0;  // a scan code follows

// Scan codes that follow keyExtended.
inline constexpr unsigned char scanF1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char scanHome = 71;
inline constexpr unsigned char scanUp = 72;
inline constexpr unsigned char scanPageUp = 73;
inline constexpr unsigned char scanLeft = 75;
inline constexpr unsigned char scanRight = 77;
inline constexpr unsigned char scanEnd = 79;
inline constexpr unsigned char scanDown = 80;
inline constexpr unsigned char scanPageDown = 81;
inline constexpr unsigned char scanInsert = 82;
inline constexpr unsigned char scanDelete = 83;
inline constexpr unsigned char scanF11 = 133;
inline constexpr unsigned char scanF12 = 134;
