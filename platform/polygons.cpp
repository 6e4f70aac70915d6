// FillPoly: an even-odd scanline fill of the inside, then the outline.
//
// Each edge is walked down the screen rows exactly: its x on row y is kept as
// a floor and a remainder, so no row ever divides and huge corners cost
// nothing but their set-up. An edge counts on the rows from its upper end up
// to, not including, its lower end, so a corner shared by two edges is
// crossed once and horizontal edges never cross.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fill_patterns.h"
#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/short_list.h"
#include "platform/wide_math.h"

namespace {

struct ScreenPoint {
  std::int64_t x;
  std::int64_t y;
};

// Room in place for the corners and edges of the usual polygon.
constexpr std::size_t usualCorners = 16;
using Corners = ShortList<ScreenPoint, usualCorners>;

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
  edge.stepX = Floor_Div_Narrow(dx, edge.dy);
  edge.stepRemainder = dx - edge.stepX * edge.dy;
  const std::int64_t rows = std::max(row, a.y) - a.y;
  // An edge that starts on the row is at its upper end: nothing to divide.
  if (rows == 0) {
    edge.x = a.x;
    edge.remainder = 0;
    return edge;
  }
  if (rows < narrowBound && std::abs(dx) < narrowBound) {
    const std::int64_t offset = rows * dx;
    const std::int64_t whole = Floor_Div_Narrow(offset, edge.dy);
    edge.x = a.x + whole;
    edge.remainder = offset - whole * edge.dy;
    return edge;
  }
  const Wide offset = Wide{rows} * dx;
  const Wide whole = Floor_Div(offset, edge.dy);
  edge.x = a.x + static_cast<std::int64_t>(whole);
  edge.remainder = static_cast<std::int64_t>(offset - whole * edge.dy);
  return edge;
}

// Without a branch: whether the remainder carries changes from row to row
// along a slanted side as a branch predictor cannot follow.
void Step_Edge(EdgeWalk& edge) {
  edge.x += edge.stepX;
  edge.remainder += edge.stepRemainder;
  const std::int64_t carry = edge.remainder >= edge.dy ? 1 : 0;
  edge.remainder -= -carry & edge.dy;
  edge.x += carry;
}

// A side that crosses every row at the same place.
bool Upright(const EdgeWalk& edge) {
  return edge.stepX == 0 && edge.stepRemainder == 0;
}

// Where an edge crosses a row: x + remainder / dy.
struct Crossing {
  std::int64_t x;
  std::int64_t remainder;
  std::int64_t dy;
};

bool Crossing_Before(const Crossing& a, const Crossing& b) {
  if (a.x != b.x) return a.x < b.x;
  return Wide{a.remainder} * b.dy < Wide{b.remainder} * a.dy;
}

// Pixels left..right of one row in the fill pattern, aligned to the screen:
// the pattern's byte for x mod 8 = k sits at offset k of `tile`.
void Pattern_Span(std::uint8_t* row, std::int64_t left, std::int64_t right,
                  const std::uint8_t (&tile)[8]) {
  std::int64_t x = left;
  for (; x <= right && (x & 7) != 0; ++x)
    row[x] = tile[x & 7];
  for (; x + 7 <= right; x += 8)
    std::memcpy(row + x, tile, 8);
  for (; x <= right; ++x)
    row[x] = tile[x & 7];
}

// n pixels of one value from p. The runs of the usual face are a few
// overlapping word stores, not a call: a call would also cost the row loop
// the registers that hold its sides.
[[gnu::always_inline]] inline void Fill_Run(std::uint8_t* p, std::uint8_t value, std::size_t n) {
  constexpr std::size_t longRun = 64;
  if (n > longRun) {
    std::memset(p, value, n);
    return;
  }
  const std::uint64_t word = 0x0101010101010101ULL * value;
  if (n >= 16) {
    // Up to 32 pixels: the first 16 and the last 16 cover them; up to 64,
    // the first 32 and the last 32.
    std::uint8_t* const end = p + n;
    std::memcpy(p, &word, 8);
    std::memcpy(p + 8, &word, 8);
    std::memcpy(end - 16, &word, 8);
    std::memcpy(end - 8, &word, 8);
    if (n > 32) {
      std::memcpy(p + 16, &word, 8);
      std::memcpy(p + 24, &word, 8);
      std::memcpy(end - 32, &word, 8);
      std::memcpy(end - 24, &word, 8);
    }
    return;
  }
  if (n >= 8) {
    std::memcpy(p, &word, 8);
    std::memcpy(p + n - 8, &word, 8);
    return;
  }
  if (n >= 4) {
    const auto half = static_cast<std::uint32_t>(word);
    std::memcpy(p, &half, 4);
    std::memcpy(p + n - 4, &half, 4);
    return;
  }
  // One to three pixels: the first, the middle and the last cover them.
  if (n > 0) {
    p[0] = value;
    p[n / 2] = value;
    p[n - 1] = value;
  }
}

// Whether every row of the pattern is all set or all clear alike: then it
// fills in one colour, the fill colour or 0.
bool Is_Uniform(const FillPattern& pattern) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, pattern.data(), sizeof bits);
  return bits == 0 || bits == ~std::uint64_t{0};
}

// Writes the spans of one polygon into the active page, cut to the clip
// rectangle's columns.
class SpanPainter {
 public:
  SpanPainter(GraphicsState& state, const ClipRect& clip)
      : pixels_(state.screen.pages[state.screen.activePage].data()),
        width_(state.screen.width),
        left_(clip.left),
        right_(clip.right),
        pattern_(Fill_Bits(state)),
        ink_(static_cast<std::uint8_t>(state.fillColour)),
        back_(static_cast<std::uint8_t>(state.fillBack)),
        uniform_(Is_Uniform(pattern_)),
        uniformValue_(pattern_[0] != 0 ? ink_ : back_) {}
  SpanPainter(const SpanPainter&) = delete;
  SpanPainter& operator=(const SpanPainter&) = delete;
  ~SpanPainter() { Flush(); }

  // The pixels of row y whose centres lie between the two crossings, ends included.
  void Span(std::int64_t y, const Crossing& from, const Crossing& to) {
    const std::int64_t left = First_Column(from);
    const std::int64_t right = Last_Column(to);
    if (left <= right) Row(y, left, right);
  }

  // The same span on every row from first to last: the band between two
  // upright sides. A one-colour fill across whole rows of the screen is one
  // run for the band, with no work per row.
  void Band(std::int64_t first, std::int64_t last, const Crossing& from, const Crossing& to) {
    const std::int64_t left = First_Column(from);
    const std::int64_t right = Last_Column(to);
    if (left > right) return;
    if (uniform_ && left == 0 && right == width_ - 1) {
      Row(first, left, right);
      runLength_ += static_cast<std::size_t>((last - first) * width_);
      return;
    }
    for (std::int64_t y = first; y <= last; ++y)
      Row(y, left, right);
  }

  void Flush() {
    if (runLength_ > 0) Fill_Run(runStart_, runValue_, runLength_);
    runLength_ = 0;
  }

 private:
  std::int64_t First_Column(const Crossing& from) const {
    return std::max(from.x + (from.remainder > 0 ? 1 : 0), left_);
  }
  std::int64_t Last_Column(const Crossing& to) const { return std::min(to.x, right_); }

  // Columns left..right of row y, inside the clip rectangle.
  void Row(std::int64_t y, std::int64_t left, std::int64_t right) {
    if (!uniform_) {
      Pattern_Row(y, left, right);
      return;
    }
    Run(pixels_ + y * width_ + left, static_cast<std::size_t>(right - left + 1), uniformValue_);
  }

  // One colour: spans that continue one another in memory (whole rows of the
  // screen) are written as one run.
  void Run(std::uint8_t* start, std::size_t length, std::uint8_t value) {
    if (runStart_ + runLength_ == start && runValue_ == value && runLength_ > 0) {
      runLength_ += length;
      return;
    }
    Flush();
    runStart_ = start;
    runLength_ = length;
    runValue_ = value;
  }

  // A row of a pattern whose rows differ, kept out of the one-colour path
  // that every row of the usual fill takes.
  [[gnu::noinline]] void Pattern_Row(std::int64_t y, std::int64_t left, std::int64_t right) {
    const auto tileRow = static_cast<std::size_t>(y & 7);
    if (pattern_[tileRow] != 0x00 && pattern_[tileRow] != 0xFF) {
      Patterned(y, left, right);
      return;
    }
    Run(pixels_ + y * width_ + left, static_cast<std::size_t>(right - left + 1),
        pattern_[tileRow] != 0 ? ink_ : back_);
  }

  // The pattern's row as pixels, made when first needed: a small polygon
  // touches one or two of the eight.
  const std::uint8_t (&Tile(std::size_t tileRow))[8] {
    if (!tileMade_[tileRow]) {
      for (int k = 0; k < 8; ++k)
        tiles_[tileRow][k] = (pattern_[tileRow] >> (7 - k)) & 1U ? ink_ : back_;
      tileMade_[tileRow] = true;
    }
    return tiles_[tileRow];
  }

  void Patterned(std::int64_t y, std::int64_t left, std::int64_t right) {
    const auto tileRow = static_cast<std::size_t>(y & 7);
    std::uint8_t* const row = pixels_ + y * width_;
    constexpr std::int64_t longSpan = 32;
    if (right - left < longSpan) {
      Pattern_Span(row, left, right, Tile(tileRow));
      return;
    }
    // Long spans copy from the pattern laid out across a whole row, made for
    // each of its eight rows when first needed.
    if (laidOut_.empty()) laidOut_.resize(static_cast<std::size_t>(8 * width_));
    std::uint8_t* const laidOut = laidOut_.data() + tileRow * static_cast<std::size_t>(width_);
    if (!laidOutMade_[tileRow]) {
      Pattern_Span(laidOut, 0, width_ - 1, Tile(tileRow));
      laidOutMade_[tileRow] = true;
    }
    std::memcpy(row + left, laidOut + left, static_cast<std::size_t>(right - left + 1));
  }

  std::uint8_t* const pixels_;
  const std::int64_t width_;
  const std::int64_t left_;  // screen columns that may be written
  const std::int64_t right_;
  const FillPattern& pattern_;
  const std::uint8_t ink_;
  const std::uint8_t back_;          // of the pattern's clear bits
  const bool uniform_;               // one colour on every row: each row all set or all clear alike
  const std::uint8_t uniformValue_;  // that colour
  std::uint8_t tiles_[8][8]{};       // the pattern's rows as pixels, once made
  std::array<bool, 8> tileMade_{};
  std::vector<std::uint8_t> laidOut_;
  std::array<bool, 8> laidOutMade_{};
  std::uint8_t* runStart_ = nullptr;  // the one-colour run not yet written
  std::size_t runLength_ = 0;
  std::uint8_t runValue_ = 0;
};

// A face seen edge-on has no inside: only its outline shows.
bool All_On_One_Line(const Corners& corners) {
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

// The pattern's one colour when every row of it is all set or all clear
// alike; false when its rows differ.
bool One_Colour(const GraphicsState& state, std::uint8_t& value) {
  const FillPattern& pattern = Fill_Bits(state);
  if (!Is_Uniform(pattern)) return false;
  value = static_cast<std::uint8_t>(pattern[0] != 0 ? state.fillColour : state.fillBack);
  return true;
}

// Whether the corners go down the screen one way round from the top and up
// the other: then every row is crossed by one side of each of the two ways.
bool Monotone_Down(const Corners& corners) {
  int changes = 0;
  int last = 0;
  int first = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::size_t next = i + 1 == corners.size() ? 0 : i + 1;
    const std::int64_t dy = corners[next].y - corners[i].y;
    const int sign = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    if (sign == 0) continue;
    if (first == 0) first = sign;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  if (first != last) ++changes;
  return changes == 2;
}

// A side as the monotone fill walks it: the crossing's floor and what its
// remainder may still grow by before it carries, so that a carry is that
// count going below zero (the same steps as Step_Edge, a shorter chain).
struct Side {
  std::int64_t x;
  std::int64_t toCarry;  // dy - 1 - remainder
  std::int64_t stepX;
  std::int64_t stepRemainder;
  std::int64_t dy;
  std::int64_t bottom;  // first row no longer crossed
};

Side Side_Of(const EdgeWalk& edge) {
  return {edge.x,     edge.dy - 1 - edge.remainder, edge.stepX, edge.stepRemainder, edge.dy,
          edge.bottom};
}

void Step_Side(Side& side) {
  side.x += side.stepX;
  side.toCarry -= side.stepRemainder;
  const std::int64_t carries = side.toCarry >> 63;  // all ones when it went below zero
  side.toCarry += side.dy & carries;
  side.x -= carries;
}

// One way round a monotone polygon from its top corner.
class Chain {
 public:
  Chain(const Corners& corners, std::size_t top, bool forward)
      : corners_(corners), at_(top), forward_(forward) {}

  // The side that crosses row y, at or below the last one, positioned on it.
  Side Seek(std::int64_t row) {
    while (corners_[Next()].y <= row)
      at_ = Next();
    return Side_Of(Start_Edge(corners_[at_], corners_[Next()], row));
  }

 private:
  std::size_t Next() const {
    if (forward_) return at_ + 1 == corners_.size() ? 0 : at_ + 1;
    return at_ == 0 ? corners_.size() - 1 : at_ - 1;
  }

  const Corners& corners_;
  std::size_t at_;
  const bool forward_;
};

// The usual face in one colour: its two ways round walked together, each
// row's span written at once. The same crossings, the same order on each row
// and the same columns as the general fill, so the same pixels.
void Fill_Monotone(GraphicsState& state, const ClipRect& clip, const Corners& corners,
                   std::int64_t top, std::int64_t bottom, std::uint8_t value) {
  const std::int64_t firstRow = std::max(top, clip.top);
  // The lowest corner's row is crossed by no side.
  const std::int64_t lastRow = std::min(bottom - 1, clip.bottom);
  if (firstRow > lastRow) return;
  std::size_t topCorner = 0;
  while (corners[topCorner].y != top)
    ++topCorner;
  Chain down(corners, topCorner, true);
  Chain up(corners, topCorner, false);
  Side a = down.Seek(firstRow);
  Side b = up.Seek(firstRow);
  const std::int64_t width = state.screen.width;
  std::uint8_t* row = state.screen.pages[state.screen.activePage].data() + firstRow * width;
  for (std::int64_t y = firstRow; y <= lastRow;) {
    if (y >= a.bottom) a = down.Seek(y);
    if (y >= b.bottom) b = up.Seek(y);
    const std::int64_t bandEnd = std::min({a.bottom - 1, b.bottom - 1, lastRow});
    for (; y <= bandEnd; ++y, row += width) {
      const bool aFirst = a.x <= b.x;
      const bool aOff = a.toCarry != a.dy - 1;  // not on a column: remainder > 0
      const bool bOff = b.toCarry != b.dy - 1;
      const std::int64_t fromX = aFirst ? a.x : b.x;
      const std::int64_t toX = aFirst ? b.x : a.x;
      const bool fromOff = aFirst ? aOff : bOff;
      const bool toOff = aFirst ? bOff : aOff;
      // Two crossings at one column: the pixel is inside when either lies on it.
      const std::int64_t left =
          std::max(fromX + (fromOff && (fromX != toX || toOff) ? 1 : 0), clip.left);
      const std::int64_t right = std::min(toX, clip.right);
      if (left <= right) Fill_Run(row + left, value, static_cast<std::size_t>(right - left + 1));
      Step_Side(a);
      Step_Side(b);
    }
  }
}

// The corners as the convex fill needs them: their bounds and the first
// corner on the top row.
struct CornerBounds {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
  std::size_t topCorner;
};

CornerBounds Bounds_Of(const Corners& corners) {
  CornerBounds bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y, 0};
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const ScreenPoint p = corners[i];
    bounds.left = std::min(bounds.left, p.x);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
    if (p.y < bounds.top) {
      bounds.top = p.y;
      bounds.topCorner = i;
    }
  }
  return bounds;
}

// 1 when the corners turn clockwise as seen (the screen's y grows down) and
// -1 anticlockwise, for a convex polygon with an inside; 0 for any other:
// one that turns both ways, turns back on itself, winds round more than once
// or lies on one line. A convex polygon's two ways down from its top corner
// never cross. Corners on the screen: products of their differences fit in
// 64 bits.
int Convex_Turn(const Corners& corners) {
  const std::size_t n = corners.size();
  // The last side that has a length leads into the first, and the last that
  // goes up or down tells the first whether it turned.
  std::int64_t px = 0;
  std::int64_t py = 0;
  std::int64_t lastDown = 0;
  for (std::size_t i = n; i-- > 0 && (lastDown == 0 || (px == 0 && py == 0));) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[i + 1 == n ? 0 : i + 1];
    if (px == 0 && py == 0) {
      px = b.x - a.x;
      py = b.y - a.y;
    }
    if (lastDown == 0) lastDown = (b.y > a.y) - (b.y < a.y);
  }
  if (lastDown == 0) return 0;
  // Flags gathered over all corners, with no branch on any one of them.
  bool right = false;
  bool left = false;
  bool back = false;
  int changes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[i + 1 == n ? 0 : i + 1];
    const std::int64_t ex = b.x - a.x;
    const std::int64_t ey = b.y - a.y;
    // A side of no length turns nowhere: cross and dot are zero.
    const std::int64_t cross = px * ey - py * ex;
    right |= cross > 0;
    left |= cross < 0;
    back |= cross == 0 && px * ex + py * ey < 0;
    const std::int64_t down = (ey > 0) - (ey < 0);
    changes += down != 0 && down != lastDown;
    lastDown = down != 0 ? down : lastDown;
    const bool moves = ex != 0 || ey != 0;
    px = moves ? ex : px;
    py = moves ? ey : py;
  }
  if (back || right == left || changes != 2) return 0;
  return right ? 1 : -1;
}

// A side from its upper corner a down to b, positioned on a's row.
Side Side_Down(ScreenPoint a, ScreenPoint b) {
  const std::int64_t dy = b.y - a.y;
  const std::int64_t dx = b.x - a.x;
  const std::int64_t stepX = Floor_Div_Narrow(dx, dy);
  return {a.x, dy - 1, stepX, dx - stepX * dy, dy, b.y};
}

// The columns of one row of a convex fill: count pixels from `from`
// (none when count <= 0).
struct RowSpan {
  std::int64_t from;
  std::int64_t count;
};

// Rows of spans from row down, one a row.
void Fill_Rows(std::uint8_t* row, std::int64_t width, const RowSpan* spans, std::size_t rows,
               std::uint8_t value) {
  for (std::size_t k = 0; k < rows; ++k, row += width) {
    if (spans[k].count > 0) {
      Fill_Run(row + spans[k].from, value, static_cast<std::size_t>(spans[k].count));
    }
  }
}

// A convex polygon in one colour, wholly inside the clip rectangle: on every
// row its right way round crosses at or after its left one, so the span is
// from the ceiling of the left crossing to the floor of the right one, the
// same columns as the monotone fill. The left side is walked mirrored
// (columns negated), so that the floor it keeps is minus that ceiling. The
// sides are stepped over a few dozen rows at a time with nothing else in
// hand, so that they stay in registers, and those rows are written after.
[[gnu::noinline]] void Fill_Convex(std::uint8_t* page, std::int64_t width, const Corners& corners,
                                   const CornerBounds& bounds, int turn, std::uint8_t value) {
  const std::size_t n = corners.size();
  // Clockwise, the way forward from the top corner goes down the right.
  const bool rightForward = turn > 0;
  std::size_t rightAt = bounds.topCorner;
  std::size_t leftAt = bounds.topCorner;
  auto forward = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
  auto backward = [n](std::size_t i) { return i == 0 ? n - 1 : i - 1; };
  auto rightNext = [&](std::size_t i) { return rightForward ? forward(i) : backward(i); };
  auto leftNext = [&](std::size_t i) { return rightForward ? backward(i) : forward(i); };
  auto mirrored = [](ScreenPoint p) { return ScreenPoint{-p.x, p.y}; };
  constexpr std::size_t chunk = 64;
  std::array<RowSpan, chunk> spans;
  std::size_t held = 0;
  std::uint8_t* heldRow = page + bounds.top * width;
  Side right{};
  Side left{};
  right.bottom = bounds.top;
  left.bottom = bounds.top;
  for (std::int64_t y = bounds.top; y < bounds.bottom;) {
    // Past a corner: the next side of that way that goes down from this row.
    if (y >= right.bottom) {
      while (corners[rightNext(rightAt)].y <= y)
        rightAt = rightNext(rightAt);
      right = Side_Down(corners[rightAt], corners[rightNext(rightAt)]);
    }
    if (y >= left.bottom) {
      while (corners[leftNext(leftAt)].y <= y)
        leftAt = leftNext(leftAt);
      left = Side_Down(mirrored(corners[leftAt]), mirrored(corners[leftNext(leftAt)]));
    }
    const std::int64_t bandEnd = std::min(right.bottom, left.bottom);
    while (y < bandEnd) {
      const std::int64_t stop = std::min(bandEnd, y + static_cast<std::int64_t>(chunk - held));
      for (; y < stop; ++y) {
        spans[held++] = {-left.x, right.x + left.x + 1};
        Step_Side(left);
        Step_Side(right);
      }
      if (held == chunk) {
        Fill_Rows(heldRow, width, spans.data(), held, value);
        heldRow += static_cast<std::int64_t>(held) * width;
        held = 0;
      }
    }
  }
  Fill_Rows(heldRow, width, spans.data(), held, value);
}

void Fill_Inside(GraphicsState& state, const ClipRect& clip, const Corners& corners) {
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
  std::uint8_t value = 0;
  if (One_Colour(state, value) && Monotone_Down(corners)) {
    Fill_Monotone(state, clip, corners, top, bottom, value);
    Mark_Drawn(state);
    return;
  }

  ShortList<EdgeWalk, usualCorners> edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[(i + 1) % corners.size()];
    if (a.y != b.y) edges.push_back(Start_Edge(a, b, firstRow));
  }

  SpanPainter painter(state, clip);
  ShortList<EdgeWalk*, usualCorners> active;
  ShortList<Crossing, usualCorners> crossings;
  // Bands of rows in which the same edges cross: no edge starts or ends inside.
  for (std::int64_t y = firstRow; y <= lastRow;) {
    active.clear();
    std::int64_t bandEnd = lastRow;
    for (EdgeWalk& edge : edges) {
      if (edge.top <= y && y < edge.bottom) {
        active.push_back(&edge);
        bandEnd = std::min(bandEnd, edge.bottom - 1);
      } else if (edge.top > y) {
        bandEnd = std::min(bandEnd, edge.top - 1);
      }
    }
    if (active.size() == 2) {
      // The usual case, a convex piece: two crossings, ordered row by row
      // since the sides of a crossed polygon may swap inside a band. Walked
      // in copies, which stay in registers.
      EdgeWalk a = *active[0];
      EdgeWalk b = *active[1];
      if (Upright(a) && Upright(b)) {
        // Both sides keep their crossing down the band: one span, repeated.
        const Crossing ca{a.x, a.remainder, a.dy};
        const Crossing cb{b.x, b.remainder, b.dy};
        if (Crossing_Before(cb, ca)) {
          painter.Band(y, bandEnd, cb, ca);
        } else {
          painter.Band(y, bandEnd, ca, cb);
        }
        y = bandEnd + 1;
        continue;
      }
      for (; y <= bandEnd; ++y) {
        const Crossing ca{a.x, a.remainder, a.dy};
        const Crossing cb{b.x, b.remainder, b.dy};
        if (Crossing_Before(cb, ca)) {
          painter.Span(y, cb, ca);
        } else {
          painter.Span(y, ca, cb);
        }
        Step_Edge(a);
        Step_Edge(b);
      }
      *active[0] = a;
      *active[1] = b;
      continue;
    }
    for (; y <= bandEnd; ++y) {
      // This row's crossings in order, each edge stepped on to the next row.
      crossings.clear();
      for (EdgeWalk* edge : active) {
        const Crossing crossing{edge->x, edge->remainder, edge->dy};
        std::size_t at = crossings.size();
        crossings.push_back(crossing);
        for (; at > 0 && Crossing_Before(crossing, crossings[at - 1]); --at) {
          crossings[at] = crossings[at - 1];
        }
        crossings[at] = crossing;
        Step_Edge(*edge);
      }
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        painter.Span(y, crossings[k], crossings[k + 1]);
      }
    }
  }
  painter.Flush();
  Mark_Drawn(state);
}

}  // namespace

namespace {

// The call's name, count and points, as a record begins.
CallLine Fill_Record(const char* name, int count, const PointType* points) {
  CallLine call(name);
  call.Int(count);
  for (int i = 0; points != nullptr && i < count; ++i)
    call.Int(points[i].x).Int(points[i].y);
  return call;
}

// The inside of the polygon through points (viewport pixels) in the fill in
// force, then, when asked, its outline in the colour and line style.
void Fill_Shape(int count, const PointType* points, bool outline) {
  GraphicsState& state = Graphics();
  if (!Drawing_Ready(state) || points == nullptr || count <= 0) return;

  Corners corners(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < corners.size(); ++i) {
    corners[i] = {std::int64_t{state.viewport.x1} + points[i].x,
                  std::int64_t{state.viewport.y1} + points[i].y};
  }
  const ClipRect clip = Drawing_Clip(state);
  // The usual face: convex, in one colour, and wholly inside the clip
  // rectangle, so that neither its rows nor its outline need cutting.
  const CornerBounds bounds = Bounds_Of(corners);
  std::uint8_t value = 0;
  if (clip.left <= bounds.left && bounds.right <= clip.right && clip.top <= bounds.top &&
      bounds.bottom <= clip.bottom && One_Colour(state, value)) {
    const int turn = Convex_Turn(corners);
    if (turn != 0) {
      std::uint8_t* const page = state.screen.pages[state.screen.activePage].data();
      const std::int64_t width = state.screen.width;
      Fill_Convex(page, width, corners, bounds, turn, value);
      const auto ink = static_cast<std::uint8_t>(state.colour);
      for (std::size_t i = 0; outline && i < corners.size(); ++i) {
        const ScreenPoint a = corners[i];
        const ScreenPoint b = corners[i + 1 == corners.size() ? 0 : i + 1];
        Draw_Inside_Line(page, width, a.x, a.y, b.x, b.y, ink, state.linePattern);
      }
      Mark_Drawn(state);
      return;
    }
  }
  Fill_Inside(state, clip, corners);
  // The outline last, over the inside.
  for (std::size_t i = 0; outline && i < Outline_Sides(corners.size()); ++i) {
    const ScreenPoint a = corners[i];
    const ScreenPoint b = corners[i + 1 == corners.size() ? 0 : i + 1];
    Draw_Screen_Line(state, clip, a.x, a.y, b.x, b.y, state.colour, state.linePattern);
  }
}

}  // namespace

void FillPoly(int count, const PointType* points) {
  if (Recording()) Fill_Record("FillPoly", count, points).Send();
  Fill_Shape(count, points, true);
}

void FillOnly(int count, const PointType* points) {
  if (Recording()) Fill_Record("FillOnly", count, points).Send();
  Fill_Shape(count, points, false);
}

void FillOnlyKeeping(int count, const PointType* points, int kept, const PointType* keptPoints) {
  if (Recording()) {
    CallLine call = Fill_Record("FillOnlyKeeping", count, points);
    call.Int(kept);
    for (int i = 0; keptPoints != nullptr && i < kept; ++i)
      call.Int(keptPoints[i].x).Int(keptPoints[i].y);
    call.Send();
  }
  GraphicsState& state = Graphics();
  if (!Drawing_Ready(state)) return;
  // The kept pixels that show colour 0, found before the fill and set back
  // after it.
  ShortList<std::size_t, usualCorners> zeros;
  std::uint8_t* const page = state.screen.pages[state.screen.activePage].data();
  for (int i = 0; keptPoints != nullptr && i < kept; ++i) {
    const std::int64_t x = std::int64_t{state.viewport.x1} + keptPoints[i].x;
    const std::int64_t y = std::int64_t{state.viewport.y1} + keptPoints[i].y;
    if (x < 0 || x >= state.screen.width || y < 0 || y >= state.screen.height) continue;
    const auto at = static_cast<std::size_t>(y * state.screen.width + x);
    if (page[at] == 0) zeros.push_back(at);
  }
  Fill_Shape(count, points, false);
  for (const std::size_t at : zeros)
    page[at] = 0;
}
