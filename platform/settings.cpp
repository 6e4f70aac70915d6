// The drawing settings: viewport, colour, line and fill style.
#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace {

// The on/off patterns of the fixed line styles, first pixel in bit 15.
constexpr std::uint16_t dottedPattern = 0xCCCC;  // 2 on, 2 off
// Bits 1111 1100 0111 1000: 6 on, 3 off, 4 on, 3 off.
constexpr std::uint16_t centerPattern = 0xFC78;  // long dash, gap, short dash, gap
constexpr std::uint16_t dashedPattern = 0xF8F8;  // 5 on, 3 off

constexpr unsigned maxThickness = 3;
constexpr int maxFillPattern = 11;

}  // namespace

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  GraphicsState& state = Graphics();
  // Recorded before the checks, so a call that is then refused still shows in the recording.
  if (Recording()) CallLine("SetViewPort").Int(x1).Int(y1).Int(x2).Int(y2).Int(clip).Send();
  if (!Drawing_Ready(state)) return;
  // A viewport lies on the screen and has at least one pixel; any other is
  // refused and the old one stays.
  if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 >= state.screen.width ||
      y2 >= state.screen.height) {
    state.lastError = grError;
    return;
  }
  // Both corners are inclusive: x1 == x2 is one column, and on a screen 640 wide x2 is at most
  // 639.
  state.viewport = {x1, y1, x2, y2, clip};
  // Only an accepted viewport resets the current position; the early returns above leave it alone.
  state.currentX = 0;
  state.currentY = 0;
}

void GetViewSettings(ViewPortType& viewport) {
  viewport = Graphics().viewport;
  if (Recording()) {
    CallLine("GetViewSettings")
        .Returns()
        .Int(viewport.x1)
        .Int(viewport.y1)
        .Int(viewport.x2)
        .Int(viewport.y2)
        .Int(viewport.clip)
        .Send();
  }
}

void SetColor(int colour) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("SetColor").Int(colour).Send();
  // Stores what Adapter_Colour gives, so GetColor returns that value and not necessarily the
  // argument.
  state.colour = Adapter_Colour(state, colour);
}

int GetColor() {
  const int result = Graphics().colour;
  if (Recording()) CallLine("GetColor").Returns().Int(result).Send();
  return result;
}

void SetLineStyle(unsigned lineStyle, unsigned pattern, unsigned thickness) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("SetLineStyle").Int(lineStyle).Int(pattern).Int(thickness).Send();
  // Both are unsigned, so a negative argument wraps to a huge value and is refused too. The test
  // must precede the table lookup below, which lineStyle indexes.
  if (lineStyle > userBitLine || thickness > maxThickness) {
    state.lastError = grError;
    return;
  }
  // Keeps the low 16 bits: 0x1F0F0 becomes 0xF0F0.
  const auto userPattern = static_cast<std::uint16_t>(pattern);
  constexpr std::uint16_t fixedPatterns[] = {0xFFFF, dottedPattern, centerPattern, dashedPattern};
  state.linePattern = lineStyle == userBitLine ? userPattern : fixedPatterns[lineStyle];
  // The caller's pattern is kept even for a fixed style, so GetLineSettings can report an upattern
  // that differs from the linePattern in force.
  state.line = {static_cast<std::uint16_t>(lineStyle), userPattern,
                static_cast<std::uint16_t>(thickness)};
}

void GetLineSettings(LineSettingsType& settings) {
  settings = Graphics().line;
  if (Recording()) {
    CallLine("GetLineSettings")
        .Returns()
        .Int(settings.lineStyle)
        .Int(settings.upattern)
        .Int(settings.thickness)
        .Send();
  }
}

void SetFillStyle(int pattern, int colour) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("SetFillStyle").Int(pattern).Int(colour).Send();
  if (pattern < emptyFill || pattern > maxFillPattern) {
    state.lastError = grError;
    return;
  }
  state.fillPattern = pattern;
  state.fillColour = Adapter_Colour(state, colour);
  // A level SetFillShade refuses, so it cannot be one set there; without this an earlier shade
  // would outlast the new pattern.
  state.fillShade = -1;
  state.fillBack = 0;
}

void SetFillShade(int level, int colour, int back) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("SetFillShade").Int(level).Int(colour).Int(back).Send();
  if (level < 0 || level > maxShade) {
    state.lastError = grError;
    return;
  }
  // fillPattern keeps its last value; the next accepted SetFillStyle puts fillShade back to -1.
  state.fillShade = level;
  state.fillColour = Adapter_Colour(state, colour);
  state.fillBack = Adapter_Colour(state, back);
}
