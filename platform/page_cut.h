// A part of a page made larger or smaller by a whole factor: pictures at
// other sizes than the screen's (the icons are the hidden-line view, cut
// square and shrunk).
#pragma once

#include <optional>
#include <string>

#include "platform/framebuffer.h"

// A rectangle of page pixels. It may reach beyond the page: the pixels there
// are colour 0, the background.
struct PageArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Enlarging makes every pixel a square of `enlarge` pixels; shrinking makes
// every square of `shrink` pixels one pixel of the colour most of them have,
// the background only where the square has no other (so that thin solids and
// lines stay), the lower colour number of a tie. At most one is above 1.
struct PageZoom {
  int enlarge = 1;
  int shrink = 1;
};

struct PageCut {
  std::optional<Framebuffer> picture;  // the result as page 0, in the page's palette
  std::string error;                   // why there is none
};

// The largest side a cut may have, before and after zooming.
constexpr int maxCutSide = 8192;
// The largest factor either way.
constexpr int maxZoom = 64;

// The area of page (0 or 1) of screen, zoomed. Fails, with a reason, when the
// page does not exist, the area is empty or too large, the factors are out of
// range, or a shrunk area's sides are not multiples of the factor.
PageCut Cut_Page(const Framebuffer& screen, int page, PageArea area, PageZoom zoom);
