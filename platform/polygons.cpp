// FillPoly: an even-odd scanline fill of the inside, then the outline.
//
// Each edge is walked down the screen rows exactly: its x on row y is kept as
// a floor and a remainder, so no row ever divides and huge corners cost
// nothing but their set-up. An edge counts on the rows from its upper end up
// to, not including, its lower end, so a corner shared by two edges is
// crossed once and horizontal edges never cross.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fill_patterns.h"
#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/wide_math.h"

namespace {

struct ScreenPoint {
  std::int64_t x;
  std::int64_t y;
};

struct EdgeWalk {
  std::int64_t top;        // first row crossed
  std::int64_t bottom;     // first row no longer crossed
  std::int64_t dy;         // bottom - top, > 0
  std::int64_t x;          // floor of the crossing on the current row
  std::int64_t remainder;  // the crossing is x + remainder / dy, 0 <= remainder < dy
  std::int64_t stepX;      // per row: floor(dx / dy)
  std::int64_t stepRemainder;
};

// An edge from a to b, positioned on row `row` (at or below its top).
EdgeWalk Start_Edge(ScreenPoint a, ScreenPoint b, std::int64_t row) {
  if (a.y > b.y) std::swap(a, b);
  EdgeWalk edge{};
  edge.top = a.y;
  edge.bottom = b.y;
  edge.dy = b.y - a.y;
  const std::int64_t dx = b.x - a.x;
  edge.stepX = static_cast<std::int64_t>(Floor_Div(dx, edge.dy));
  edge.stepRemainder = dx - edge.stepX * edge.dy;
  const std::int64_t start = std::max(row, a.y);
  const Wide offset = Wide{start - a.y} * dx;
  const Wide whole = Floor_Div(offset, edge.dy);
  edge.x = a.x + static_cast<std::int64_t>(whole);
  edge.remainder = static_cast<std::int64_t>(offset - whole * edge.dy);
  return edge;
}

void Step_Edge(EdgeWalk& edge) {
  edge.x += edge.stepX;
  edge.remainder += edge.stepRemainder;
  if (edge.remainder >= edge.dy) {
    edge.remainder -= edge.dy;
    ++edge.x;
  }
}

// Crossings ordered by their exact position x + remainder / dy.
bool Crossing_Before(const EdgeWalk* a, const EdgeWalk* b) {
  if (a->x != b->x) return a->x < b->x;
  return Wide{a->remainder} * b->dy < Wide{b->remainder} * a->dy;
}

// Pixels left..right of screen row y in the fill pattern, aligned to the
// screen: the pattern's byte for x mod 8 = k sits at offset k of `row8`.
void Fill_Span(std::uint8_t* row, std::int64_t left, std::int64_t right,
               const std::uint8_t (&row8)[8], bool uniform) {
  if (uniform) {
    std::memset(row + left, row8[0], static_cast<std::size_t>(right - left + 1));
    return;
  }
  std::int64_t x = left;
  for (; x <= right && (x & 7) != 0; ++x)
    row[x] = row8[x & 7];
  for (; x + 7 <= right; x += 8)
    std::memcpy(row + x, row8, 8);
  for (; x <= right; ++x)
    row[x] = row8[x & 7];
}

// A face seen edge-on has no inside: only its outline shows.
bool All_On_One_Line(const std::vector<ScreenPoint>& corners) {
  const ScreenPoint origin = corners[0];
  std::size_t other = 1;
  while (other < corners.size() && corners[other].x == origin.x && corners[other].y == origin.y) {
    ++other;
  }
  if (other == corners.size()) return true;
  const Wide ux = corners[other].x - origin.x;
  const Wide uy = corners[other].y - origin.y;
  for (std::size_t i = other + 1; i < corners.size(); ++i) {
    const Wide vx = corners[i].x - origin.x;
    const Wide vy = corners[i].y - origin.y;
    if (ux * vy != uy * vx) return false;
  }
  return true;
}

void Fill_Inside(GraphicsState& state, const ClipRect& clip,
                 const std::vector<ScreenPoint>& corners) {
  if (All_On_One_Line(corners)) return;
  std::int64_t top = corners[0].y;
  std::int64_t bottom = corners[0].y;
  for (const ScreenPoint& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const std::int64_t firstRow = std::max(top, clip.top);
  const std::int64_t lastRow = std::min(bottom, clip.bottom);
  if (firstRow > lastRow || clip.left > clip.right) return;

  std::vector<EdgeWalk> edges;
  edges.reserve(corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[(i + 1) % corners.size()];
    if (a.y != b.y) edges.push_back(Start_Edge(a, b, firstRow));
  }

  const FillPattern& pattern = Fill_Pattern(state.fillPattern);
  const auto ink = static_cast<std::uint8_t>(state.fillColour);
  std::uint8_t* const pixels = state.screen.pages[state.screen.activePage].data();
  const std::int64_t width = state.screen.width;
  std::vector<const EdgeWalk*> crossings;
  crossings.reserve(edges.size());
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    for (EdgeWalk& edge : edges) {
      if (y < edge.top || y >= edge.bottom) continue;
      crossings.push_back(&edge);
    }
    std::sort(crossings.begin(), crossings.end(), Crossing_Before);

    const std::uint8_t bits = pattern[static_cast<std::size_t>(y & 7)];
    std::uint8_t row8[8];
    for (int k = 0; k < 8; ++k)
      row8[k] = (bits >> (7 - k)) & 1U ? ink : 0;
    const bool uniform = bits == 0x00 || bits == 0xFF;
    std::uint8_t* const row = pixels + y * width;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const EdgeWalk& from = *crossings[k];
      const EdgeWalk& to = *crossings[k + 1];
      // The pixels whose centres lie between the two crossings, ends included.
      const std::int64_t left = std::max(from.x + (from.remainder > 0 ? 1 : 0), clip.left);
      const std::int64_t right = std::min(to.x, clip.right);
      if (left <= right) Fill_Span(row, left, right, row8, uniform);
    }
    for (EdgeWalk& edge : edges) {
      if (y >= edge.top && y < edge.bottom) Step_Edge(edge);
    }
  }
  Mark_Drawn(state);
}

}  // namespace

void FillPoly(int count, const PointType* points) {
  GraphicsState& state = Graphics();
  if (Recording()) {
    CallLine call("FillPoly");
    call.Int(count);
    for (int i = 0; points != nullptr && i < count; ++i)
      call.Int(points[i].x).Int(points[i].y);
    call.Send();
  }
  if (!Drawing_Ready(state) || points == nullptr || count <= 0) return;

  std::vector<ScreenPoint> corners(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    corners[i] = {std::int64_t{state.viewport.x1} + points[i].x,
                  std::int64_t{state.viewport.y1} + points[i].y};
  }
  const ClipRect clip = Drawing_Clip(state);
  Fill_Inside(state, clip, corners);
  // The outline last, over the inside, closing back to the first corner; two
  // corners make one line, not the same line there and back.
  const std::size_t sides = corners.size() <= 2 ? corners.size() - 1 : corners.size();
  for (std::size_t i = 0; i < std::max<std::size_t>(sides, 1); ++i) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[(i + 1) % corners.size()];
    Draw_Screen_Line(state, clip, a.x, a.y, b.x, b.y, state.colour, state.linePattern);
  }
}
