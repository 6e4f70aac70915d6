// The graphics adapters a display can stand for.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct Rgb {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
};

using Palette = std::array<Rgb, 16>;

struct Adapter {
  std::string_view name;  // "vga", "ega", "cga", "herc"
  int number;             // as DetectGraph reports it
  int width;              // screen pixels
  int height;
  int colours;            // GetMaxColor + 1
  int pages;              // 1 or 2
  std::uint16_t xAspect;  // GetAspectRatio: Xasp / Yasp = pixel width / height
  std::uint16_t yAspect;
  Palette palette;  // the first `colours` entries are used
};

const Adapter& Vga_Adapter();
const Adapter& Ega_Adapter();
const Adapter& Cga_Adapter();
const Adapter& Herc_Adapter();
// By name ("vga", "ega", "cga", "herc"); nullptr for any other name.
const Adapter* Find_Adapter(std::string_view name);
