// The outcome of writing a page to a file, shared by the picture writers.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/framebuffer.h"

struct WriteResult {
  bool ok = false;
  std::string error;  // why the file was not written; empty when ok
  explicit operator bool() const { return ok; }
};

// Ok when page (0 or 1) of screen exists; otherwise why it cannot be written
// (no graphics, a one-page adapter).
inline WriteResult Check_Page(const Framebuffer& screen, int page) {
  if (screen.adapter == nullptr) return {false, "no graphics mode: nothing to write"};
  if (page < 0 || page > 1 || screen.pages[page].empty()) {
    return {false, "page " + std::to_string(page) + " does not exist"};
  }
  return {true, ""};
}

// Why a file operation just failed, as the system says it (errno, cleared
// before the operation); "write failed" when the system said nothing.
inline std::string System_Reason() {
  return errno != 0 ? std::strerror(errno) : "write failed";
}
