// The raster's one state record and the helpers its operations share. Private
// to platform/: the other layers reach the state only through graphics.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/fill_patterns.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"

struct GraphicsState {
  Display* display = nullptr;  // null until Use_Display: then a display that detects nothing
  Framebuffer screen;          // empty until InitGraph
  bool started = false;        // between a successful InitGraph and CloseGraph
  ViewPortType viewport;       // screen pixels, corners included
  int colour = 0;              // of lines, outlines and text
  LineSettingsType line;       // as SetLineStyle took them
  std::uint16_t linePattern = 0xFFFF;  // on/off along a line; bit 15 is its first pixel
  int fillPattern = solidFill;
  int fillColour = 0;
  // SetFillShade's: the level of its dither in place of fillPattern, or -1;
  // its pattern's clear bits take fillBack (SetFillStyle's take colour 0).
  int fillShade = -1;
  int fillBack = 0;
  int currentX = 0;  // viewport pixels
  int currentY = 0;
  int lastError = grOk;
};

GraphicsState& Graphics();

// The fill in force as bits: SetFillShade's dither or SetFillStyle's pattern.
const FillPattern& Fill_Bits(const GraphicsState& state);

// The rectangle that drawing may touch, in screen pixels, corners included:
// the viewport when its clip flag is on, else the whole screen.
struct ClipRect {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = -1;
  std::int64_t bottom = -1;
};
ClipRect Drawing_Clip(const GraphicsState& state);

// True when graphics run; otherwise leaves grNoInitGraph for GraphResult.
bool Drawing_Ready(GraphicsState& state);
// After drawing on the active page: the display must show it again when it
// is also the visual page.
void Mark_Drawn(GraphicsState& state);
// A colour as the adapter can show it (the low bits that its colours use).
int Adapter_Colour(const GraphicsState& state, int colour);

// A line in screen pixels, cut exactly to clip; the on/off pattern starts
// with bit 15 at (x1, y1), whatever part of the line is cut away.
void Draw_Screen_Line(GraphicsState& state, const ClipRect& clip, std::int64_t x1, std::int64_t y1,
                      std::int64_t x2, std::int64_t y2, int colour, std::uint16_t pattern);
// The same pixels for a line whose ends both lie inside the clip rectangle,
// into a page `width` pixels wide, without the cut; the caller marks the
// page drawn.
void Draw_Inside_Line(std::uint8_t* pixels, std::int64_t width, std::int64_t x1, std::int64_t y1,
                      std::int64_t x2, std::int64_t y2, std::uint8_t ink, std::uint16_t pattern);

// The sides of FillPoly's outline, closing back to the first corner: two
// corners make one side, not the same side there and back; one corner is a
// side of one pixel.
inline std::size_t Outline_Sides(std::size_t corners) {
  return corners <= 2 ? 1 : corners;
}

// One line of the call record, built only while the display records.
bool Recording();
class CallLine {
 public:
  explicit CallLine(std::string_view name) : text_(name) {}
  CallLine& Int(long long value);
  CallLine& Text(std::string_view text);  // quoted, with \ and " escaped
  CallLine& Returns();                    // what follows is the call's result
  void Send();

 private:
  std::string text_;
};
