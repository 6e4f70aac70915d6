// The 8 x 8 fill patterns of SetFillStyle. Row r of a pattern is used on the
// screen rows y with y mod 8 = r; its bit 7 - (x mod 8) says whether pixel x
// takes the fill colour (set) or colour 0 (clear).
#pragma once

#include <array>
#include <cstdint>

using FillPattern = std::array<std::uint8_t, 8>;

// Patterns 0 (empty: all background) to 11.
const FillPattern& Fill_Pattern(int pattern);

// The most pixels of a 4 x 4 square that a shade sets.
inline constexpr int maxShade = 16;
// An ordered dither that sets `level` (0 to maxShade) of the 16 pixels of
// every 4 x 4 square (x and y multiples of 4), spread as evenly as they can
// be, each level's pixels those of the level below and one more.
const FillPattern& Shade_Pattern(int level);
