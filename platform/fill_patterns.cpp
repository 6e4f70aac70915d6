#include "platform/fill_patterns.h"

#include <cassert>

namespace {

constexpr std::array<FillPattern, 12> patterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 empty: the background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // 2 horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // 4 thick slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // 5 thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80},  // 7 light hatch
    {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3, 0x81},  // 8 heavy cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleaving lines
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 10 widely spaced dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 closely spaced dots
}};

// Bayer's ordered-dither matrix: the order in which the pixels of a 4 x 4
// square are set, the same in each of the four squares of a tile, so that
// every 4 x 4 block aligned to the screen holds its level's share exactly.
constexpr std::array<std::array<std::uint8_t, 4>, 4> bayer = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

constexpr std::array<FillPattern, maxShade + 1> Make_Shades() {
  std::array<FillPattern, maxShade + 1> shades{};
  for (int level = 0; level <= maxShade; ++level) {
    for (std::size_t y = 0; y < 8; ++y) {
      std::uint8_t row = 0;
      for (std::size_t x = 0; x < 8; ++x) {
        if (bayer[y % 4][x % 4] < level) row = static_cast<std::uint8_t>(row | (0x80U >> x));
      }
      shades[static_cast<std::size_t>(level)][y] = row;
    }
  }
  return shades;
}

constexpr std::array<FillPattern, maxShade + 1> shades = Make_Shades();

}  // namespace

const FillPattern& Fill_Pattern(int pattern) {
  assert(pattern >= 0 && pattern < static_cast<int>(patterns.size()) && "SetFillStyle checks it");
  return patterns[static_cast<std::size_t>(pattern)];
}

const FillPattern& Shade_Pattern(int level) {
  assert(level >= 0 && level <= maxShade && "SetFillShade checks it");
  return shades[static_cast<std::size_t>(level)];
}
