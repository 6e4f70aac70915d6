// The pages of palette indices that every display shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "adapter.h"

struct Framebuffer {
  const Adapter* adapter = nullptr;  // null before InitGraph
  int width = 0;                     // screen pixels
  int height = 0;
  std::array<std::vector<std::uint8_t>, 2> pages;  // row-major, width * height each
  int activePage = 0;                              // drawn on
  int visualPage = 0;                              // shown
  // Raised by every change of the visual page or of its pixels; the display
  // lowers it when it has shown the page.
  bool visualDirty = true;

  std::span<const std::uint8_t> Visual() const { return pages[visualPage]; }
  std::uint8_t Pixel(int page, int x, int y) const {
    return pages[page][static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
  }
};

// The framebuffer of the running graphics mode.
const Framebuffer& Screen();
