// The text screen: standard output, before graphics start and after they close.
#pragma once

#include <string_view>

// Clears the terminal, only when standard output is one.
void ClrScr();
// Writes one line (the text and a line end) to standard output.
void WriteLine(std::string_view text);
