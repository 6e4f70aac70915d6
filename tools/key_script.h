// Key scripts for the in-memory display, written as tokens: "3 r <Up>*2 h x".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_display.h"

struct KeyScript {
  bool ok = false;
  std::string bytes;                // the keys alone, as the keyboard delivers them
  std::vector<ScriptInput> inputs;  // every step: the keys' bytes and the pointer's
  std::string error;                // what is wrong, when not ok
};

// Tokens are separated by spaces. A single character stands for itself; a
// named key (<Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del>
// <Esc> <Enter> <Space> <F1>..<F12>) for its bytes, an extended key being 0
// and its scan code; TOKEN*N for N (1 or more) of TOKEN. The pointer, in page
// pixels (x right, y down): <Drag DX,DY> presses the primary button at the
// page's centre, travels DX, DY a pixel at a time and releases it; <Press>,
// <Move DX,DY> (one motion) and <Release> do the same in parts; <Wheel N>
// turns the wheel N notches, away from the user when positive.
KeyScript Parse_Key_Script(std::string_view tokens);
