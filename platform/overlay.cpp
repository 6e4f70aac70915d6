/*
 * Both routines take corners in viewport pixels, shift them by the running viewport and cut them
 * with Drawing_Clip. One draws their outline into the caller's page copy through the raster's own
 * line routine; the other returns only their bounding box. The shared graphics state is read, not
 * changed.
 */
#include "platform/overlay.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/graphics_state.h"

void Overlay_Outline(std::vector<std::uint8_t>& page, std::span<const PointType> corners,
                     int colour) {
  const GraphicsState& state = Graphics();
  if (!state.started || corners.empty()) return;
  assert(page.size() == state.screen.pages[0].size() && "a copy of a page of the running mode");
  // The raster's own lines, drawn into a state that holds only the copy.
  GraphicsState overlay;
  // Only size and pixels are filled in here, so the clip, the viewport offset and the ink come
  // from the running state and are passed in already resolved.
  overlay.screen.width = state.screen.width;
  overlay.screen.height = state.screen.height;
  overlay.screen.pages[0] = std::move(page);
  const ClipRect clip = Drawing_Clip(state);
  const std::int64_t left = state.viewport.x1;
  const std::int64_t top = state.viewport.y1;
  const int ink = Adapter_Colour(state, colour);
  for (std::size_t i = 0; i < Outline_Sides(corners.size()); ++i) {
    const PointType a = corners[i];
    const PointType b = corners[(i + 1) % corners.size()];
    Draw_Screen_Line(overlay, clip, left + a.x, top + a.y, left + b.x, top + b.y, ink, 0xFFFF);
  }
  page = std::move(overlay.screen.pages[0]);
}

ScreenArea Polygon_Area(std::span<const PointType> corners) {
  const GraphicsState& state = Graphics();
  if (!state.started || corners.empty()) return {};
  std::int64_t left = corners[0].x;
  std::int64_t right = corners[0].x;
  std::int64_t top = corners[0].y;
  std::int64_t bottom = corners[0].y;
  for (const PointType& p : corners) {
    left = std::min<std::int64_t>(left, p.x);
    right = std::max<std::int64_t>(right, p.x);
    top = std::min<std::int64_t>(top, p.y);
    bottom = std::max<std::int64_t>(bottom, p.y);
  }
  const ClipRect clip = Drawing_Clip(state);
  // With viewport.x1 and clip.left both 100, corners from x -20 to 30 become 80 to 130, cut to 100
  // to 130.
  const std::int64_t x1 = std::max(clip.left, left + state.viewport.x1);
  const std::int64_t y1 = std::max(clip.top, top + state.viewport.y1);
  const std::int64_t x2 = std::min(clip.right, right + state.viewport.x1);
  const std::int64_t y2 = std::min(clip.bottom, bottom + state.viewport.y1);
  if (x1 > x2 || y1 > y2) return {};
  return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
}
