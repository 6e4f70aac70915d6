// The 8 x 8 bitmap font of the text operations.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int fontCellSize = 8;  // pixels, both ways

// Row r (0 at the top) of a glyph; bit 7 - c is its column c.
using Glyph = std::array<std::uint8_t, fontCellSize>;

// The glyph of a printable ASCII character; a blank cell for any other byte.
const Glyph& Font_Glyph(unsigned char character);
