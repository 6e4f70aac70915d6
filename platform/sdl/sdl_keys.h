// SDL key events as a PC keyboard delivers them, into the keyboard buffer.
//
// Characters come from key-down events alone, never from SDL's text input:
// that way one press gives exactly one character and no input-method window
// ever opens. The price is that Shift and CapsLock change letters only; the
// number row gives digits on every layout, and any other key gives the ASCII
// character the layout prints on it unshifted. Characters beyond ASCII (é, £)
// are dropped, never delivered as a byte of some other code page.
#pragma once

#include <SDL.h>

#include "platform/key_buffer.h"

enum class KeyAction {
  Ignore,            // no character and no scan code of ours, or Ctrl/Alt held
  Deliver,           // the stroke goes to the program
  ToggleFullscreen,  // Alt+Enter: the window's own, not the program's
};

struct MappedKey {
  KeyAction action = KeyAction::Ignore;
  KeyStroke stroke;
};

// What a key-down means. key.sym is the layout's key code for key.scancode;
// key.mod holds Shift, CapsLock, NumLock, Ctrl, Alt and the system key.
MappedKey Map_Key_Down(const SDL_Keysym& key);

// A key-down or key-up event into the buffer, the physical key being its
// scancode. Returns what the window itself must do: ToggleFullscreen for
// Alt+Enter, otherwise Ignore or Deliver (whether a stroke was meant).
KeyAction Queue_Key_Event(KeyBuffer& buffer, const SDL_KeyboardEvent& event);
