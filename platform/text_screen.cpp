#include "platform/text_screen.h"

#include <cstdio>

#include <unistd.h>

void ClrScr() {
  // A file or a pipe keeps what was written before: escape codes would only
  // clutter it.
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}

void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
