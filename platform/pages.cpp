// Pages, clearing and single pixels.
#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace {

// Graphics are up and the adapter has the page; a missing page is refused
// with grError and changes nothing.
bool Page_Accepted(GraphicsState& state, int page) {
  // This test comes first because the page count is read through the adapter pointer.
  if (!Drawing_Ready(state)) return false;
  if (page < 0 || page >= state.screen.adapter->pages) {
    state.lastError = grError;
    return false;
  }
  return true;
}

}  // namespace

void SetActivePage(int page) {
  GraphicsState& state = Graphics();
  // Recorded before the page is checked, so a refused call is in the record too.
  if (Recording()) CallLine("SetActivePage").Int(page).Send();
  if (!Page_Accepted(state, page)) return;
  state.screen.activePage = page;
}

void SetVisualPage(int page) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("SetVisualPage").Int(page).Send();
  if (!Page_Accepted(state, page)) return;
  // Compared before visualPage is overwritten; showing the same page again does not set the flag.
  if (state.screen.visualPage != page) state.screen.visualDirty = true;
  state.screen.visualPage = page;
}

// Clears the whole active page, whatever the viewport, and puts the current position back to 0, 0.
void ClearDevice() {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("ClearDevice").Send();
  if (!Drawing_Ready(state)) return;
  auto& page = state.screen.pages[state.screen.activePage];
  std::fill(page.begin(), page.end(), std::uint8_t{0});
  state.currentX = 0;
  state.currentY = 0;
  Mark_Drawn(state);
}

void ClearViewPort() {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("ClearViewPort").Send();
  if (!Drawing_Ready(state)) return;
  const ViewPortType& viewport = state.viewport;
  std::uint8_t* const pixels = state.screen.pages[state.screen.activePage].data();
  const auto width = static_cast<std::size_t>(state.screen.width);
  // Both viewport edges are inclusive, hence the 1: x1 10 and x2 19 clear 10 bytes in each row.
  const auto span =
      static_cast<std::size_t>(viewport.x2) - static_cast<std::size_t>(viewport.x1) + 1;
  for (int y = viewport.y1; y <= viewport.y2; ++y) {
    std::memset(
        pixels + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(viewport.x1), 0,
        span);
  }
  state.currentX = 0;
  state.currentY = 0;
  Mark_Drawn(state);
}

void PutPixel(int x, int y, int colour) {
  GraphicsState& state = Graphics();
  if (Recording()) CallLine("PutPixel").Int(x).Int(y).Int(colour).Send();
  if (!Drawing_Ready(state)) return;
  const ClipRect clip = Drawing_Clip(state);
  // Added in 64 bits, since a viewport offset plus a very large x could overflow an int.
  const std::int64_t screenX = std::int64_t{state.viewport.x1} + x;
  const std::int64_t screenY = std::int64_t{state.viewport.y1} + y;
  // Besides cutting the drawing, this keeps the index below inside the page; a pixel cut away
  // returns before Mark_Drawn.
  if (screenX < clip.left || screenX > clip.right || screenY < clip.top || screenY > clip.bottom) {
    return;
  }
  state.screen.pages[state.screen.activePage]
                    [static_cast<std::size_t>(screenY * state.screen.width + screenX)] =
      static_cast<std::uint8_t>(Adapter_Colour(state, colour));
  Mark_Drawn(state);
}

// Reads the active page at a viewport-relative position, but is limited by the screen and not by
// the clip rectangle, so it can see pixels outside the viewport. Off the screen, or before
// graphics start, the result is 0, the same as a background pixel.
int GetPixel(int x, int y) {
  const GraphicsState& state = Graphics();
  const std::int64_t screenX = std::int64_t{state.viewport.x1} + x;
  const std::int64_t screenY = std::int64_t{state.viewport.y1} + y;
  int result = 0;
  if (state.started && screenX >= 0 && screenX < state.screen.width && screenY >= 0 &&
      screenY < state.screen.height) {
    result = state.screen.Pixel(state.screen.activePage, static_cast<int>(screenX),
                                static_cast<int>(screenY));
  }
  // Recorded last, unlike the other calls here, because the line includes the result.
  if (Recording()) CallLine("GetPixel").Int(x).Int(y).Returns().Int(result).Send();
  return result;
}
