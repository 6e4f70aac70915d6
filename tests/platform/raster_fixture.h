// Graphics started on an in-memory adapter, and ways to look at its pixels.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/memory_graphics.h"

using PixelSet = std::set<std::pair<int, int>>;  // screen pixels (x, y)

class RasterTest : public MemoryGraphicsTest {
 protected:
  explicit RasterTest(std::string_view adapter = "vga") : MemoryGraphicsTest(adapter) {}

  // The pixels of the active page (or of page) that have the colour.
  static PixelSet Pixels_Of(int colour) { return Pixels_On(Screen().activePage, colour); }
  static PixelSet Pixels_On(int page, int colour) {
    PixelSet found;
    const Framebuffer& screen = Screen();
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (screen.Pixel(page, x, y) == colour) found.emplace(x, y);
      }
    }
    return found;
  }
  static PixelSet Drawn() {
    PixelSet found;
    const Framebuffer& screen = Screen();
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (screen.Pixel(screen.activePage, x, y) != 0) found.emplace(x, y);
      }
    }
    return found;
  }
};
