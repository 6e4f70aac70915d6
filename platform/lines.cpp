// Lines: Bresenham's pixels of the whole line, of which only those inside the
// clip rectangle are visited. The first and last visited step are solved for
// exactly, in wide arithmetic, so a line from far outside the screen draws
// the very pixels that stepping along all of it would.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/wide_math.h"

namespace {

// Step i (0..along) of a line lies at major = m1 + majorSign * i and
// minor = n1 + minorSign * q(i), q(i) = floor((2 i across + along) / (2 along)):
// the nearest pixel to the true line, halves rounded away from the start.
struct StepRange {
  std::int64_t first;
  std::int64_t last;  // empty when last < first
};

// Steps whose coordinate on one axis, start + sign * offset(i), lies in
// [lo, hi], as a range of the offset.
StepRange Offset_Range(std::int64_t start, std::int64_t sign, std::int64_t lo, std::int64_t hi) {
  if (sign > 0) return {lo - start, hi - start};
  return {start - hi, start - lo};
}

// One step along the major axis, and across when the remainder carries.
// Kept as what the remainder may still grow by before it carries, so that a
// carry is that count going below zero and its sign is the mask for both
// corrections: no branch (along a slanted line the carries come as a branch
// predictor cannot follow) and a short chain from one step to the next.
void Step(std::int64_t& index, std::int64_t& toCarry, std::int64_t majorStride,
          std::int64_t minorStride, std::int64_t twoAcross, std::int64_t denominator) {
  toCarry -= twoAcross;
  const std::int64_t carries = toCarry >> 63;  // all ones when it went below zero
  toCarry += denominator & carries;
  index += majorStride + (minorStride & carries);
}

bool Inside(const ClipRect& clip, std::int64_t x, std::int64_t y) {
  return clip.left <= x && x <= clip.right && clip.top <= y && y <= clip.bottom;
}

// A line's steps as Bresenham walks them: the major axis is the one it
// advances along by one pixel a step.
struct LineShape {
  bool xMajor;
  std::int64_t along;  // steps after the first
  std::int64_t across;
  std::int64_t m1;  // the first end on the major and the minor axis
  std::int64_t n1;
  std::int64_t majorSign;
  std::int64_t minorSign;
};

LineShape Shape_Of(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const std::int64_t adx = std::abs(x2 - x1);
  const std::int64_t ady = std::abs(y2 - y1);
  const bool xMajor = adx >= ady;
  return {xMajor,
          xMajor ? adx : ady,
          xMajor ? ady : adx,
          xMajor ? x1 : y1,
          xMajor ? y1 : x1,
          (xMajor ? x2 - x1 : y2 - y1) < 0 ? -1 : 1,
          (xMajor ? y2 - y1 : x2 - x1) < 0 ? -1 : 1};
}

// Below this many steps along, a step's offset across is read from a
// reciprocal of the denominator (see Walk_Steps).
constexpr std::int64_t reciprocalAlong = std::int64_t{1} << 14;
constexpr unsigned reciprocalShift = 46;

// 2^reciprocalShift / (2 along), rounded up; made once for the short lines
// of the usual picture, divided out for the others.
constexpr std::int64_t tabledAlong = 256;
constexpr std::uint64_t Scaled_Reciprocal(std::int64_t along) {
  return ((std::uint64_t{1} << reciprocalShift) - 1) / static_cast<std::uint64_t>(2 * along) + 1;
}
constexpr auto reciprocals = [] {
  std::array<std::uint64_t, tabledAlong> table{};
  for (std::int64_t along = 1; along < tabledAlong; ++along)
    table[static_cast<std::size_t>(along)] = Scaled_Reciprocal(along);
  return table;
}();
std::uint64_t Reciprocal(std::int64_t along) {
  return along < tabledAlong ? reciprocals[static_cast<std::size_t>(along)]
                             : Scaled_Reciprocal(along);
}

// Steps first..last of the line into the page, step `first` at minor offset
// q with Bresenham's remainder there. The remainder stays below 2 along, so
// 64 bits hold it.
void Walk_Steps(std::uint8_t* pixels, std::int64_t width, const LineShape& line, std::int64_t first,
                std::int64_t last, std::int64_t q, std::int64_t remainder, std::uint8_t ink,
                std::uint16_t pattern) {
  const std::int64_t denominator = 2 * line.along;
  const bool xMajor = line.xMajor;
  const std::int64_t majorSign = line.majorSign;
  const std::int64_t minorSign = line.minorSign;
  const std::int64_t majorStride = xMajor ? majorSign : majorSign * width;
  const std::int64_t minorStride = xMajor ? minorSign * width : minorSign;
  const std::int64_t startX = xMajor ? line.m1 + majorSign * first : line.n1 + minorSign * q;
  const std::int64_t startY = xMajor ? line.n1 + minorSign * q : line.m1 + majorSign * first;
  std::int64_t index = startY * width + startX;
  const std::int64_t twoAcross = 2 * line.across;
  std::int64_t toCarry = denominator - 1 - remainder;

  if (pattern == 0xFFFF && line.across == 0 && xMajor) {
    // A solid horizontal line: one run of pixels.
    const std::int64_t leftmost = majorSign > 0 ? index : index - (last - first);
    std::memset(pixels + leftmost, ink, static_cast<std::size_t>(last - first + 1));
  } else if (pattern == 0xFFFF && line.across == 0) {
    // A solid vertical line: one pixel per row, nothing to carry.
    for (std::int64_t i = first; i <= last; ++i, index += majorStride)
      pixels[index] = ink;
  } else if (pattern == 0xFFFF && line.along < reciprocalAlong) {
    // q(i) = floor(n(i) / denominator) with n(i) = 2 i across + along, as
    // n(i) times the denominator's reciprocal scaled by 2^reciprocalShift and
    // rounded up, shifted back: exact while n(i) times the rounding error
    // stays below 2^reciprocalShift, which these sizes keep (n < 2^29, the
    // error below the denominator < 2^15). n(i) times it grows by a constant,
    // so no step waits on the one before but for one addition.
    const std::uint64_t reciprocal = Reciprocal(line.along);
    std::uint64_t scaled =
        static_cast<std::uint64_t>(2 * first * line.across + line.along) * reciprocal;
    const std::uint64_t scaledStep = static_cast<std::uint64_t>(twoAcross) * reciprocal;
    // The place of step first with no offset across, then one step along at a time.
    std::int64_t place = index - q * minorStride;
    auto pixel = [&](std::int64_t at, std::uint64_t n) {
      pixels[at + static_cast<std::int64_t>(n >> reciprocalShift) * minorStride] = ink;
    };
    std::int64_t i = first;
    for (; i < last; i += 2, place += 2 * majorStride, scaled += 2 * scaledStep) {
      pixel(place, scaled);
      pixel(place + majorStride, scaled + scaledStep);
    }
    if (i == last) pixel(place, scaled);
  } else if (pattern == 0xFFFF) {
    // Two pixels a round: after two steps the remainder has carried once,
    // twice or not at all, as what it may still grow by lies below zero or
    // below minus the denominator; the pixel between carried when one step
    // took it below zero.
    const std::int64_t fourAcross = 2 * twoAcross;
    const std::int64_t twoMajor = 2 * majorStride;
    std::int64_t i = first;
    for (; i < last; i += 2) {
      pixels[index] = ink;
      const std::int64_t betweenCarries = (toCarry - twoAcross) >> 63;
      pixels[index + majorStride + (minorStride & betweenCarries)] = ink;
      const std::int64_t twice = toCarry - fourAcross;
      const std::int64_t carriesOnce = twice >> 63;
      const std::int64_t carriesTwice = (twice + denominator) >> 63;
      toCarry = twice + (denominator & carriesOnce) + (denominator & carriesTwice);
      index += twoMajor + (minorStride & carriesOnce) + (minorStride & carriesTwice);
    }
    if (i == last) pixels[index] = ink;
  } else {
    auto bit = static_cast<unsigned>(first % 16);
    for (std::int64_t i = first; i <= last; ++i) {
      if ((pattern >> (15 - bit)) & 1U) pixels[index] = ink;
      bit = (bit + 1) & 15U;
      Step(index, toCarry, majorStride, minorStride, twoAcross, denominator);
    }
  }
}

}  // namespace

void Draw_Screen_Line(GraphicsState& state, const ClipRect& clip, std::int64_t x1, std::int64_t y1,
                      std::int64_t x2, std::int64_t y2, int colour, std::uint16_t pattern) {
  if (clip.left > clip.right || clip.top > clip.bottom) return;
  const LineShape line = Shape_Of(x1, y1, x2, y2);
  const std::int64_t along = line.along;
  const std::int64_t across = line.across;
  const bool xMajor = line.xMajor;

  // Every step of a line whose ends lie inside the clip rectangle is inside.
  std::int64_t first = 0;
  std::int64_t last = along;
  if (!Inside(clip, x1, y1) || !Inside(clip, x2, y2)) {
    // The steps inside the clip rectangle along the major axis...
    const StepRange major = Offset_Range(line.m1, line.majorSign, xMajor ? clip.left : clip.top,
                                         xMajor ? clip.right : clip.bottom);
    first = std::max<std::int64_t>(0, major.first);
    last = std::min(along, major.last);
    // ...and those whose minor offset q(i) lies inside it across.
    const StepRange minor = Offset_Range(line.n1, line.minorSign, xMajor ? clip.top : clip.left,
                                         xMajor ? clip.bottom : clip.right);
    if (across == 0) {
      if (minor.first > 0 || minor.last < 0) return;
    } else {
      const Wide twoAlong = Wide{2} * along;
      const Wide twoAcross = Wide{2} * across;
      // q(i) >= lo  <=>  i >= (2 along lo - along) / (2 across)
      const Wide firstAcross = Ceil_Div(twoAlong * minor.first - along, twoAcross);
      // q(i) <= hi  <=>  i < (2 hi + 1) along / (2 across)
      const Wide lastAcross = Ceil_Div((Wide{2} * minor.last + 1) * along, twoAcross) - 1;
      first = static_cast<std::int64_t>(std::max<Wide>(first, firstAcross));
      last = static_cast<std::int64_t>(std::min<Wide>(last, lastAcross));
    }
    if (first > last) return;
  }

  // Bresenham from step `first`: q and its remainder at that step.
  const std::int64_t denominator = 2 * along;
  std::int64_t q = 0;
  std::int64_t remainder = 0;
  if (along > 0 && first == 0) {
    // At the first end: q(0) = floor(along / (2 along)) = 0.
    remainder = along;
  } else if (along > 0 && first < narrowBound && across < narrowBound && along < narrowBound) {
    const std::int64_t numerator = 2 * first * across + along;
    q = numerator / denominator;
    remainder = numerator % denominator;
  } else if (along > 0) {
    const Wide numerator = Wide{2} * first * across + along;
    q = static_cast<std::int64_t>(numerator / denominator);
    remainder = static_cast<std::int64_t>(numerator % denominator);
  }
  Walk_Steps(state.screen.pages[state.screen.activePage].data(), state.screen.width, line, first,
             last, q, remainder, static_cast<std::uint8_t>(colour), pattern);
  Mark_Drawn(state);
}

void Draw_Inside_Line(std::uint8_t* pixels, std::int64_t width, std::int64_t x1, std::int64_t y1,
                      std::int64_t x2, std::int64_t y2, std::uint8_t ink, std::uint16_t pattern) {
  const LineShape line = Shape_Of(x1, y1, x2, y2);
  // From the first end, where q(0) = floor(along / (2 along)) = 0.
  Walk_Steps(pixels, width, line, 0, line.along, 0, line.along, ink, pattern);
}

void Line(int x1, int y1, int x2, int y2) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("Line").Int(x1).Int(y1).Int(x2).Int(y2).Send();
  if (!Drawing_Ready(state)) return;
  const std::int64_t left = state.viewport.x1;
  const std::int64_t top = state.viewport.y1;
  Draw_Screen_Line(state, Drawing_Clip(state), left + x1, top + y1, left + x2, top + y2,
                   state.colour, state.linePattern);
}
