// Key scripts for the in-memory display, written as tokens: "3 r <Up>*2 h x".
#pragma once

#include <string>
#include <string_view>

struct KeyScript {
  bool ok = false;
  std::string bytes;  // the keys as the keyboard delivers them
  std::string error;  // what is wrong, when not ok
};

// Tokens are separated by spaces. A single character stands for itself; a
// named key (<Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del>
// <Esc> <Enter> <Space> <F1>..<F12>) for its bytes, an extended key being 0
// and its scan code; TOKEN*N for N (1 or more) of TOKEN.
KeyScript Parse_Key_Script(std::string_view tokens);
