#include "platform/svg_picture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/fill_patterns.h"
#include "platform/font.h"
#include "platform/graphics_state.h"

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

// The clip-path attribute for drawing cut to clip; none for the whole screen,
// which the picture's own edges cut.
std::string Clip_Attribute(const GraphicsState& state, const ClipRect& clip, Defs& defs) {
  if (clip.left == 0 && clip.top == 0 && clip.right == state.screen.width - 1 &&
      clip.bottom == state.screen.height - 1) {
    return "";
  }
  const std::string id = "clip" + std::to_string(clip.left) + "-" + std::to_string(clip.top) +
                         "-" + std::to_string(clip.right) + "-" + std::to_string(clip.bottom);
  defs.try_emplace(id, "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(clip.left) +
                           "\" y=\"" + std::to_string(clip.top) + "\" width=\"" +
                           std::to_string(clip.right - clip.left + 1) + "\" height=\"" +
                           std::to_string(clip.bottom - clip.top + 1) + "\"/></clipPath>");
  return " clip-path=\"url(#" + id + ")\"";
}

// The set bits of eight rows of eight as one path of one-pixel-high runs;
// row r, bit 7 - c is column c.
std::string Bit_Rows_Path(const std::array<std::uint8_t, 8>& rows) {
  std::string path;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8;) {
      if (((rows[static_cast<std::size_t>(r)] >> (7 - c)) & 1U) == 0) {
        ++c;
        continue;
      }
      int run = 1;
      while (c + run < 8 && ((rows[static_cast<std::size_t>(r)] >> (7 - c - run)) & 1U) != 0)
        ++run;
      path += "M" + std::to_string(c) + " " + std::to_string(r) + "h" + std::to_string(run) +
              "v1h-" + std::to_string(run) + "z";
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
std::string Line_Element(const GraphicsState& state, const ClipRect& clip, Defs& defs,
                         std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                         int colour, std::uint16_t pattern) {
  if (pattern == 0) return "";
  const double dx = static_cast<double>(x2 - x1);
  const double dy = static_cast<double>(y2 - y1);
  const double along = std::max(std::abs(dx), std::abs(dy));
  const double length = std::hypot(dx, dy);
  const double step = along > 0 ? length / along : 1.0;  // user units per step
  std::string element = "<line x1=\"" + Centre(x1) + "\" y1=\"" + Centre(y1) + "\" x2=\"" +
                        Centre(x2) + "\" y2=\"" + Centre(y2) + "\" stroke=\"" +
                        Colour_Text(state, colour) + "\" stroke-width=\"" + Number(1.0 / step) +
                        "\"";
  if (pattern != 0xFFFF) {
    // The runs from an on bit that follows an off bit: on n steps is a dash
    // from the first to the last centre, (n - 1) steps long, its caps doing
    // the rest; off m steps is a gap of m + 1 steps between centres.
    const auto bit = [&](int i) { return ((pattern >> (15 - (i & 15))) & 1U) != 0; };
    int first = 0;
    while (!(bit(first) && !bit(first + 15)))
      ++first;
    std::string dashes;
    for (int i = first; i < first + 16;) {
      int on = 0;
      while (i < first + 16 && bit(i)) {
        ++on;
        ++i;
      }
      int off = 0;
      while (i < first + 16 && !bit(i)) {
        ++off;
        ++i;
      }
      dashes += (dashes.empty() ? "" : " ") + Number((on - 1) * step) + " " +
                Number((off + 1) * step);
    }
    element += " stroke-dasharray=\"" + dashes + "\" stroke-dashoffset=\"" +
               Number(((16 - first) % 16) * step) + "\"";
  }
  return element + Clip_Attribute(state, clip, defs) + "/>";
}

struct Corner {
  std::int64_t x;  // screen pixels
  std::int64_t y;
};

// FillPoly: the inside (pixel centres inside the corners, even-odd) in the fill
// pattern, then the outline side by side, each side's pattern from its start.
std::string Polygon_Element(const GraphicsState& state, Defs& defs,
                            const std::vector<Corner>& corners) {
  const ClipRect clip = Drawing_Clip(state);
  std::string element = "<g" + Clip_Attribute(state, clip, defs) + ">";
  std::string fill;
  const FillPattern& pattern = Fill_Pattern(state.fillPattern);
  if (state.fillPattern == emptyFill) {
    fill = Colour_Text(state, 0);
  } else if (state.fillPattern == solidFill) {
    fill = Colour_Text(state, state.fillColour);
  } else {
    // Aligned to the screen: the pattern's row y mod 8, bit 7 - x mod 8; its
    // clear bits take colour 0.
    const std::string id =
        "fill" + std::to_string(state.fillPattern) + "-" + std::to_string(state.fillColour);
    defs.try_emplace(id, "<pattern id=\"" + id +
                             "\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\">"
                             "<rect width=\"8\" height=\"8\" fill=\"" +
                             Colour_Text(state, 0) + "\"/><path fill=\"" +
                             Colour_Text(state, state.fillColour) + "\" d=\"" +
                             Bit_Rows_Path(pattern) + "\"/></pattern>");
    fill = "url(#" + id + ")";
  }
  if (corners.size() > 2) {
    element += "<polygon fill-rule=\"evenodd\" fill=\"" + fill + "\" points=\"";
    for (std::size_t i = 0; i < corners.size(); ++i)
      element += (i == 0 ? "" : " ") + Centre(corners[i].x) + "," + Centre(corners[i].y);
    element += "\"/>";
  }
  // Two corners make one side, not the same side there and back.
  const std::size_t sides = corners.size() <= 2 ? corners.size() - 1 : corners.size();
  for (std::size_t i = 0; i < std::max<std::size_t>(sides, 1); ++i) {
    const Corner a = corners[i];
    const Corner b = corners[(i + 1) % corners.size()];
    // The group cuts the sides already.
    element += Line_Element(state, ClipRect{0, 0, state.screen.width - 1, state.screen.height - 1},
                            defs, a.x, a.y, b.x, b.y, state.colour, state.linePattern);
  }
  return element + "</g>";
}

// Text as the 8 x 8 font's pixels: one definition a glyph, placed for each
// character, cut to the clip rectangle as the raster cuts it.
std::string Text_Element(const GraphicsState& state, Defs& defs, std::int64_t x, std::int64_t y,
                         std::string_view text) {
  std::string element = "<g fill=\"" + Colour_Text(state, state.colour) + "\"" +
                        Clip_Attribute(state, Drawing_Clip(state), defs) + ">";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto character = static_cast<unsigned char>(text[i]);
    const std::string path = Bit_Rows_Path(Font_Glyph(character));
    if (path.empty()) continue;
    const std::string id = "glyph" + std::to_string(character);
    defs.try_emplace(id, "<path id=\"" + id + "\" d=\"" + path + "\"/>");
    element += "<use href=\"#" + id + "\" x=\"" +
               std::to_string(x + static_cast<std::int64_t>(i) * fontCellSize) + "\" y=\"" +
               std::to_string(y) + "\"/>";
  }
  return element + "</g>";
}

std::string Rect_Element(const GraphicsState& state, std::int64_t x, std::int64_t y,
                         std::int64_t width, std::int64_t height, int colour) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
         Colour_Text(state, colour) + "\"/>";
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
    page.elements.push_back(Rect_Element(state, v.x1, v.y1, v.x2 - v.x1 + 1, v.y2 - v.y1 + 1, 0));
  } else if (name == "Line" && n.size() == 4) {
    std::string element = Line_Element(state, Drawing_Clip(state), page.defs, left + n[0],
                                       top + n[1], left + n[2], top + n[3], state.colour,
                                       state.linePattern);
    if (!element.empty()) page.elements.push_back(std::move(element));
  } else if (name == "FillPoly" && !n.empty() && n[0] > 0 &&
             n.size() == 1 + 2 * static_cast<std::size_t>(n[0])) {
    std::vector<Corner> corners;
    for (std::size_t i = 1; i < n.size(); i += 2)
      corners.push_back({left + n[i], top + n[i + 1]});
    page.elements.push_back(Polygon_Element(state, page.defs, corners));
  } else if (name == "PutPixel" && n.size() == 3) {
    const ClipRect clip = Drawing_Clip(state);
    const std::int64_t x = left + n[0];
    const std::int64_t y = top + n[1];
    if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) {
      page.elements.push_back(
          Rect_Element(state, x, y, 1, 1, Adapter_Colour(state, static_cast<int>(n[2]))));
    }
  } else if (name == "OutText") {
    page.elements.push_back(Text_Element(state, page.defs, left + state.currentX,
                                         top + state.currentY, fields->text));
  } else if (name == "OutTextXY" && n.size() == 2) {
    page.elements.push_back(
        Text_Element(state, page.defs, left + n[0], top + n[1], fields->text));
  }
}

std::string SvgPicture::Text(const Framebuffer& screen, int page) const {
  const Page& drawn = pages_[static_cast<std::size_t>(page)];
  const std::string width = std::to_string(screen.width);
  const std::string height = std::to_string(screen.height);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                     "\" shape-rendering=\"crispEdges\" stroke-linecap=\"square\">\n";
  if (!drawn.defs.empty()) {
    text += "<defs>\n";
    for (const auto& [id, definition] : drawn.defs)
      text += definition + "\n";
    text += "</defs>\n";
  }
  text += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
          Colour_Text(*screen.adapter, 0) + "\"/>\n";
  for (const std::string& element : drawn.elements)
    text += element + "\n";
  return text + "</svg>\n";
}

WriteResult SvgPicture::Write(const std::string& path, const Framebuffer& screen,
                              int page) const {
  if (WriteResult usable = Check_Page(screen, page); !usable) return usable;
  std::ofstream file(path, std::ios::binary);
  file << Text(screen, page);
  file.flush();
  if (!file) return {false, "cannot write " + path};
  return {true, ""};
}
