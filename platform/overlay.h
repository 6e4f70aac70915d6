// Marks laid over a copy of a page, outside the raster's state and its call
// record: what a film of the drawing adds to its frames (the outline of the
// face being painted), never part of the picture itself.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics.h"

// The closed outline through corners (viewport pixels, as FillPoly takes
// them) in colour, solid, one pixel wide, cut as the current viewport cuts
// drawing; page is a copy of one page of the running mode.
void Overlay_Outline(std::vector<std::uint8_t>& page, std::span<const PointType> corners,
                     int colour);

// The screen pixels (corners included) that FillPoly through corners could
// touch now: their bounding box moved by the current viewport and cut as it
// cuts drawing; empty (right < left) when nothing of it is drawn.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};
ScreenArea Polygon_Area(std::span<const PointType> corners);
