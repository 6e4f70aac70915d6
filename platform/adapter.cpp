#include "platform/adapter.h"

namespace {

// The 16 colours of the colour adapters: each channel at 00 or AA, the bright
// half (8-15) adding 55 to every channel; brown (6) has its green at 55.
constexpr Palette standardPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// Two-colour adapters: 0 black, 1 white; the other entries are never drawn.
constexpr Palette blackAndWhitePalette = {{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};

constexpr Adapter vga{"vga", 9, 640, 480, 16, 2, 10000, 10000, standardPalette};
constexpr Adapter ega{"ega", 3, 640, 350, 16, 2, 7292, 10000, standardPalette};
constexpr Adapter cga{"cga", 1, 640, 200, 2, 1, 4167, 10000, blackAndWhitePalette};
constexpr Adapter herc{"herc", 7, 720, 348, 2, 2, 6444, 10000, blackAndWhitePalette};

}  // namespace

const Adapter& Vga_Adapter() {
  return vga;
}
const Adapter& Ega_Adapter() {
  return ega;
}
const Adapter& Cga_Adapter() {
  return cga;
}
const Adapter& Herc_Adapter() {
  return herc;
}

const Adapter* Find_Adapter(std::string_view name) {
  for (const Adapter* adapter : {&vga, &ega, &cga, &herc}) {
    if (adapter->name == name) return adapter;
  }
  return nullptr;
}
