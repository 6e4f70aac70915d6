#include "pictures/svg_picture.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/fill_patterns.h"
#include "platform/font.h"
#include "platform/graphics_state.h"
#include "platform/join_text.h"

namespace {

// A call line taken apart: its name, its numbers and its one text, up to the
// results ("->"), which no drawing needs.
struct CallFields {
  std::string_view name;
  std::vector<long long> numbers;
  std::string text;
};

std::optional<CallFields> Parse_Call(std::string_view call) {
  CallFields fields;
  std::size_t at = call.find(' ');
  fields.name = call.substr(0, at);
  while (at != std::string_view::npos && at < call.size()) {
    ++at;  // the space
    if (call.compare(at, 2, "->") == 0) break;
    if (call[at] == '"') {
      // Quoted, with \ and " escaped by a backslash.
      for (++at; at < call.size() && call[at] != '"'; ++at) {
        if (call[at] == '\\' && at + 1 < call.size()) ++at;
        fields.text += call[at];
      }
      if (at >= call.size()) return std::nullopt;
      at = call.find(' ', at);
      continue;
    }
    const std::size_t end = std::min(call.find(' ', at), call.size());
    long long value = 0;
    const auto [stop, error] = std::from_chars(call.data() + at, call.data() + end, value);
    if (error != std::errc{} || stop != call.data() + end) return std::nullopt;
    fields.numbers.push_back(value);
    at = end == call.size() ? std::string_view::npos : end;
  }
  return fields;
}

std::string Number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.4f", value);
  std::string result(text.data());
  while (result.back() == '0')
    result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

// Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
std::string Centre(std::int64_t v) {
  return Number(static_cast<double>(v) + 0.5);
}

// The adapter's own colour, exactly.
std::string Colour_Text(const Adapter& adapter, int colour) {
  const Rgb& rgb = adapter.palette[static_cast<std::size_t>(colour)];
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
  return text.data();
}

std::string Colour_Text(const GraphicsState& state, int colour) {
  return Colour_Text(*state.screen.adapter, colour);
}

using Defs = std::map<std::string, std::string>;

std::string Int(std::int64_t value) {
  return std::to_string(value);
}

// The clip-path attribute for drawing cut to clip; none for the whole screen,
// which the picture's own edges cut.
std::string Clip_Attribute(const GraphicsState& state, const ClipRect& clip, Defs& defs) {
  if (clip.left == 0 && clip.top == 0 && clip.right == state.screen.width - 1 &&
      clip.bottom == state.screen.height - 1) {
    return "";
  }
  const std::string id = Join_Text("clip", Int(clip.left), "-", Int(clip.top), "-", Int(clip.right),
                                   "-", Int(clip.bottom));
  defs.try_emplace(
      id, Join_Text("<clipPath id=\"", id, "\"><rect x=\"", Int(clip.left), "\" y=\"",
                    Int(clip.top), "\" width=\"", Int(clip.right - clip.left + 1), "\" height=\"",
                    Int(clip.bottom - clip.top + 1), "\"/></clipPath>"));
  return Join_Text(" clip-path=\"url(#", id, ")\"");
}

std::string Rect_Element(const std::string& colour, std::int64_t x, std::int64_t y,
                         std::int64_t width, std::int64_t height,
                         const std::string& clipAttribute = "") {
  return Join_Text("<rect x=\"", Int(x), "\" y=\"", Int(y), "\" width=\"", Int(width),
                   "\" height=\"", Int(height), "\" fill=\"", colour, "\"", clipAttribute, "/>");
}

// The set bits of eight rows of eight as one path of one-pixel-high runs;
// row r, bit 7 - c is column c.
std::string Bit_Rows_Path(const std::array<std::uint8_t, 8>& rows) {
  std::string path;
  for (int r = 0; r < 8; ++r) {
    const unsigned bits = rows[static_cast<std::size_t>(r)];
    const auto set = [&](int c) { return c < 8 && ((bits >> (7 - c)) & 1U) != 0; };
    for (int c = 0; c < 8;) {
      if (!set(c)) {
        ++c;
        continue;
      }
      int run = 1;
      while (set(c + run))
        ++run;
      path += Join_Text("M", Int(c), " ", Int(r), "h", Int(run), "v1h-", Int(run), "z");
      c += run;
    }
  }
  return path;
}

// A line as the raster steps it: one pixel in every column (row) of its major
// axis. The stroke is as thick as one step across, measured square to the
// line, so that it covers one pixel centre per step; square caps reach the
// end pixels' centres. The on/off pattern restarts at the first end, bit 15
// on its first pixel, and runs one bit per step along the major axis.
std::string Line_Element(const GraphicsState& state, const std::string& clipAttribute,
                         std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                         int colour, std::uint16_t pattern) {
  if (pattern == 0) return "";
  if (x1 == x2 && y1 == y2) {
    // One pixel, its pattern's first bit: renderers draw no empty line.
    if ((pattern & 0x8000U) == 0) return "";
    return Rect_Element(Colour_Text(state, colour), x1, y1, 1, 1, clipAttribute);
  }
  const double dx = static_cast<double>(x2 - x1);
  const double dy = static_cast<double>(y2 - y1);
  const double along = std::max(std::abs(dx), std::abs(dy));
  const double step = std::hypot(dx, dy) / along;  // user units per step
  std::string element =
      Join_Text("<line x1=\"", Centre(x1), "\" y1=\"", Centre(y1), "\" x2=\"", Centre(x2),
                "\" y2=\"", Centre(y2), "\" stroke=\"", Colour_Text(state, colour),
                "\" stroke-width=\"", Number(1.0 / step), "\"");
  if (pattern != 0xFFFF) {
    // The runs from an on bit that follows an off bit: on n steps is a dash
    // from the first to the last centre, (n - 1) steps long, its caps doing
    // the rest; off m steps is a gap of m + 1 steps between centres. A dash is
    // never quite empty: renderers drop empty dashes, caps and all.
    const auto bit = [&](int i) { return ((pattern >> (15 - (i & 15))) & 1U) != 0; };
    int first = 0;
    while (!(bit(first) && !bit(first + 15)))
      ++first;
    std::string dashes;
    for (int i = first; i < first + 16;) {
      int on = 0;
      for (; i < first + 16 && bit(i); ++i)
        ++on;
      int off = 0;
      for (; i < first + 16 && !bit(i); ++i)
        ++off;
      constexpr double leastDash = 0.01;
      dashes += Join_Text(dashes.empty() ? "" : " ", Number((on - 1) * step + leastDash), " ",
                          Number((off + 1) * step - leastDash));
    }
    element += Join_Text(" stroke-dasharray=\"", dashes, "\" stroke-dashoffset=\"",
                         Number(((16 - first) % 16) * step), "\"");
  }
  return Join_Text(element, clipAttribute, "/>");
}

struct Corner {
  std::int64_t x;  // screen pixels
  std::int64_t y;
};

// The fill of FillPoly's inside: a colour, or the pattern aligned to the
// screen (row y mod 8, bit 7 - x mod 8), whose clear bits take colour 0.
std::string Fill_Paint(const GraphicsState& state, Defs& defs) {
  if (state.fillShade >= 0) {
    // SetFillShade's dither: its clear bits take its second colour.
    if (state.fillShade == maxShade) return Colour_Text(state, state.fillColour);
    if (state.fillShade == 0) return Colour_Text(state, state.fillBack);
    const FillPattern& bits = Fill_Bits(state);
    const std::string id = Join_Text("shade", Int(state.fillShade), "-", Int(state.fillColour), "-",
                                     Int(state.fillBack));
    defs.try_emplace(
        id, Join_Text("<pattern id=\"", id,
                      "\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\">",
                      "<rect width=\"8\" height=\"8\" fill=\"", Colour_Text(state, state.fillBack),
                      "\"/><path fill=\"", Colour_Text(state, state.fillColour), "\" d=\"",
                      Bit_Rows_Path(bits), "\"/></pattern>"));
    return Join_Text("url(#", id, ")");
  }
  if (state.fillPattern == emptyFill) return Colour_Text(state, 0);
  if (state.fillPattern == solidFill) return Colour_Text(state, state.fillColour);
  const std::string id = Join_Text("fill", Int(state.fillPattern), "-", Int(state.fillColour));
  defs.try_emplace(id,
                   Join_Text("<pattern id=\"", id,
                             "\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\">",
                             "<rect width=\"8\" height=\"8\" fill=\"", Colour_Text(state, 0),
                             "\"/><path fill=\"", Colour_Text(state, state.fillColour), "\" d=\"",
                             Bit_Rows_Path(Fill_Pattern(state.fillPattern)), "\"/></pattern>"));
  return Join_Text("url(#", id, ")");
}

// FillPoly: the inside (pixel centres inside the corners, even-odd), then the
// outline side by side, each side's pattern from its start; FillOnly: the
// inside alone.
std::string Polygon_Element(const GraphicsState& state, Defs& defs,
                            const std::vector<Corner>& corners, bool outline) {
  std::string element = Join_Text("<g", Clip_Attribute(state, Drawing_Clip(state), defs), ">");
  if (corners.size() > 2) {
    element += Join_Text("<polygon fill-rule=\"evenodd\" fill=\"", Fill_Paint(state, defs),
                         "\" points=\"");
    for (std::size_t i = 0; i < corners.size(); ++i)
      element += Join_Text(i == 0 ? "" : " ", Centre(corners[i].x), ",", Centre(corners[i].y));
    element += "\"/>";
  }
  // The group cuts the sides.
  for (std::size_t i = 0; outline && i < Outline_Sides(corners.size()); ++i) {
    const Corner a = corners[i];
    const Corner b = corners[(i + 1) % corners.size()];
    element += Line_Element(state, "", a.x, a.y, b.x, b.y, state.colour, state.linePattern);
  }
  return Join_Text(element, "</g>");
}

// Text as the 8 x 8 font's pixels: one definition a glyph, placed for each
// character, cut to the clip rectangle as the raster cuts it.
std::string Text_Element(const GraphicsState& state, Defs& defs, std::int64_t x, std::int64_t y,
                         std::string_view text) {
  std::string element = Join_Text("<g fill=\"", Colour_Text(state, state.colour), "\"",
                                  Clip_Attribute(state, Drawing_Clip(state), defs), ">");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto character = static_cast<unsigned char>(text[i]);
    const std::string path = Bit_Rows_Path(Font_Glyph(character));
    if (path.empty()) continue;
    const std::string id = Join_Text("glyph", Int(character));
    defs.try_emplace(id, Join_Text("<path id=\"", id, "\" d=\"", path, "\"/>"));
    element +=
        Join_Text("<use href=\"#", id, "\" x=\"",
                  Int(x + static_cast<std::int64_t>(i) * fontCellSize), "\" y=\"", Int(y), "\"/>");
  }
  return Join_Text(element, "</g>");
}

}  // namespace

SvgPicture::Page& SvgPicture::Active() {
  return pages_[static_cast<std::size_t>(Graphics().screen.activePage)];
}

void SvgPicture::Take_Call(std::string_view call) {
  const GraphicsState& state = Graphics();
  // Calls made without graphics draw nothing (and InitGraph is sent once the
  // mode has started, with fresh pages).
  if (!state.started) return;
  const std::optional<CallFields> fields = Parse_Call(call);
  if (!fields) return;
  const std::vector<long long>& n = fields->numbers;
  const std::int64_t left = state.viewport.x1;
  const std::int64_t top = state.viewport.y1;
  Page& page = Active();
  const std::string_view name = fields->name;
  if (name == "InitGraph") {
    pages_ = {};
  } else if (name == "ClearDevice") {
    page = {};
  } else if (name == "ClearViewPort") {
    const ViewPortType& v = state.viewport;
    page.elements.push_back(
        Rect_Element(Colour_Text(state, 0), v.x1, v.y1, v.x2 - v.x1 + 1, v.y2 - v.y1 + 1));
  } else if (name == "Line" && n.size() == 4) {
    std::string element =
        Line_Element(state, Clip_Attribute(state, Drawing_Clip(state), page.defs), left + n[0],
                     top + n[1], left + n[2], top + n[3], state.colour, state.linePattern);
    if (!element.empty()) page.elements.push_back(std::move(element));
  } else if ((name == "FillPoly" || name == "FillOnly") && !n.empty() && n[0] > 0 &&
             n.size() == 1 + 2 * static_cast<std::size_t>(n[0])) {
    std::vector<Corner> corners;
    for (std::size_t i = 1; i < n.size(); i += 2)
      corners.push_back({left + n[i], top + n[i + 1]});
    page.elements.push_back(Polygon_Element(state, page.defs, corners, name == "FillPoly"));
  } else if (name == "FillOnlyKeeping" && !n.empty() && n[0] > 0 &&
             n.size() > 1 + 2 * static_cast<std::size_t>(n[0]) &&
             n.size() == 2 + 2 * static_cast<std::size_t>(n[0] + n[1 + 2 * n[0]])) {
    const auto count = static_cast<std::size_t>(n[0]);
    std::vector<Corner> corners;
    for (std::size_t i = 1; i < 1 + 2 * count; i += 2)
      corners.push_back({left + n[i], top + n[i + 1]});
    // The call comes before the raster fills: the kept pixels that show
    // colour 0 now are drawn again over the inside.
    std::vector<Corner> zeros;
    const ClipRect clip = Drawing_Clip(state);
    for (std::size_t i = 2 + 2 * count; i + 1 < n.size(); i += 2) {
      const std::int64_t x = left + n[i];
      const std::int64_t y = top + n[i + 1];
      if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom &&
          state.screen.Pixel(state.screen.activePage, static_cast<int>(x), static_cast<int>(y)) ==
              0) {
        zeros.push_back({x, y});
      }
    }
    page.elements.push_back(Polygon_Element(state, page.defs, corners, false));
    for (const Corner& z : zeros)
      page.elements.push_back(Rect_Element(Colour_Text(state, 0), z.x, z.y, 1, 1));
  } else if (name == "PutPixel" && n.size() == 3) {
    const ClipRect clip = Drawing_Clip(state);
    const std::int64_t x = left + n[0];
    const std::int64_t y = top + n[1];
    if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) {
      const int colour = Adapter_Colour(state, static_cast<int>(n[2]));
      page.elements.push_back(Rect_Element(Colour_Text(state, colour), x, y, 1, 1));
    }
  } else if (name == "OutText") {
    page.elements.push_back(
        Text_Element(state, page.defs, left + state.currentX, top + state.currentY, fields->text));
  } else if (name == "OutTextXY" && n.size() == 2) {
    page.elements.push_back(Text_Element(state, page.defs, left + n[0], top + n[1], fields->text));
  }
}

std::string SvgPicture::Text(const Framebuffer& screen, int page) const {
  const Page& drawn = pages_[static_cast<std::size_t>(page)];
  const std::string width = Int(screen.width);
  const std::string height = Int(screen.height);
  std::string text = Join_Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", width,
                               "\" height=\"", height, "\" viewBox=\"0 0 ", width, " ", height,
                               "\" shape-rendering=\"crispEdges\" stroke-linecap=\"square\">\n");
  if (!drawn.defs.empty()) {
    text += "<defs>\n";
    for (const auto& [id, definition] : drawn.defs)
      text += Join_Text(definition, "\n");
    text += "</defs>\n";
  }
  text += Join_Text(
      Rect_Element(Colour_Text(*screen.adapter, 0), 0, 0, screen.width, screen.height), "\n");
  for (const std::string& element : drawn.elements)
    text += Join_Text(element, "\n");
  return Join_Text(text, "</svg>\n");
}

WriteResult SvgPicture::Write(const std::string& path, const Framebuffer& screen, int page) const {
  if (WriteResult usable = Check_Page(screen, page); !usable) return usable;
  const std::string text = Text(screen, page);
  errno = 0;
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.flush();
  if (!file) return {false, System_Reason()};
  return {true, ""};
}
