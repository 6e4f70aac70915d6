// Text in the 8 x 8 font and the current position.
#include <algorithm>
#include <limits>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace {

// Width of a text in pixels, held below the int range for any length.
int Text_Pixels(std::string_view text) {
  // The division rounds down, so the product fits an int: with 8-pixel cells, 268435455 characters
  // give 2147483640.
  constexpr std::size_t maxCharacters = std::numeric_limits<int>::max() / fontCellSize;
  return static_cast<int>(std::min(text.size(), maxCharacters)) * fontCellSize;
}

// The glyphs with their top-left corner at screen pixel (x, y), cut to clip.
void Draw_Text(GraphicsState& state, std::int64_t x, std::int64_t y, std::string_view text) {
  const ClipRect clip = Drawing_Clip(state);
  const std::int64_t firstRow = std::max(y, clip.top);
  const std::int64_t lastRow = std::min(y + fontCellSize - 1, clip.bottom);
  // Text wholly above or below the clip rectangle ends here, without Mark_Drawn.
  if (firstRow > lastRow) return;
  // Only the characters that reach into the clip rectangle are looked at.
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  // The division drops fractions, so one spare character is taken on each side. With x = 3 and
  // clip.left = 20, 17 / 8 - 1 gives character 1, which covers columns 11 to 18; its column range
  // comes out empty below, and character 2 is the first to show.
  const std::int64_t firstChar = std::max<std::int64_t>(0, (clip.left - x) / fontCellSize - 1);
  const std::int64_t lastChar = std::min(length - 1, (clip.right - x) / fontCellSize + 1);
  const auto ink = static_cast<std::uint8_t>(state.colour);
  std::uint8_t* const pixels = state.screen.pages[state.screen.activePage].data();
  const std::int64_t width = state.screen.width;
  for (std::int64_t c = firstChar; c <= lastChar; ++c) {
    // Through unsigned char, codes above 127 stay positive where char is signed.
    const Glyph& glyph = Font_Glyph(static_cast<unsigned char>(text[static_cast<std::size_t>(c)]));
    const std::int64_t left = x + c * fontCellSize;
    const std::int64_t firstColumn = std::max(left, clip.left);
    const std::int64_t lastColumn = std::min(left + fontCellSize - 1, clip.right);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
      // firstRow is never less than y, so the index starts at 0 or above and stays within the
      // cell.
      const std::uint8_t bits = glyph[static_cast<std::size_t>(row - y)];
      for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
        // Bit 7 is the leftmost column. Clear bits write nothing, so the background shows through.
        if ((bits >> (7 - (column - left))) & 1U) pixels[row * width + column] = ink;
      }
    }
  }
  Mark_Drawn(state);
}

}  // namespace

int TextHeight(std::string_view text) {
  if (Recording()) CallLine("TextHeight").Text(text).Returns().Int(fontCellSize).Send();
  return fontCellSize;
}

int TextWidth(std::string_view text) {
  const int result = Text_Pixels(text);
  if (Recording()) CallLine("TextWidth").Text(text).Returns().Int(result).Send();
  return result;
}

// Any position is taken, on or off the viewport; the drawing adds it in 64 bits and clips.
void MoveTo(int x, int y) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("MoveTo").Int(x).Int(y).Send();
  state.currentX = x;
  state.currentY = y;
}

int GetX() {
  const int result = Graphics().currentX;
  if (Recording()) CallLine("GetX").Returns().Int(result).Send();
  return result;
}

int GetY() {
  const int result = Graphics().currentY;
  if (Recording()) CallLine("GetY").Returns().Int(result).Send();
  return result;
}

void OutText(std::string_view text) {
  GraphicsState& state = Graphics();
  // Sent before the position moves, because a listener such as SvgPicture places the text by
  // currentX as it stands now.
  if (Recording()) CallLine("OutText").Text(text).Send();
  if (!Drawing_Ready(state)) return;
  Draw_Text(state, std::int64_t{state.viewport.x1} + state.currentX,
            std::int64_t{state.viewport.y1} + state.currentY, text);
  // The position moves behind the text, saturating rather than wrapping.
  const std::int64_t behind = std::int64_t{state.currentX} + Text_Pixels(text);
  // From currentX 100, three characters lead to 124. Only the upper limit needs holding, as the
  // width is never negative; currentY does not change.
  state.currentX =
      static_cast<int>(std::min<std::int64_t>(behind, std::numeric_limits<int>::max()));
}

// Unlike OutText, this neither reads nor moves the current position.
void OutTextXY(int x, int y, std::string_view text) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("OutTextXY").Int(x).Int(y).Text(text).Send();
  if (!Drawing_Ready(state)) return;
  Draw_Text(state, std::int64_t{state.viewport.x1} + x, std::int64_t{state.viewport.y1} + y, text);
}
