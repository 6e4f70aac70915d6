// The pictures the key-sequence checks compare against, made once per adapter
// before a run: the status strip for every mode and selection, drawn straight
// with the platform's text operations from the texts the user must see, and the
// whole screen of a fresh start followed by one full redraw, in either mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Pixels = std::vector<std::uint8_t>;

struct ReferencePictures {
  std::string adapter;
  int width = 0;  // screen pixels
  int height = 0;
  int stripRows = 0;  // rows 0 .. stripRows - 1 hold only the two status lines
  // [rotate mode][selected entry]: rows 0 .. stripRows - 1, row-major.
  std::array<std::array<Pixels, 6>, 2> strips;
  // [rotate mode]: the shown page after a fresh start, "R" for rotate mode,
  // and one full redraw (an ignored extended key with the viewpoint selected).
  std::array<Pixels, 2> freshRedraw;
};

// The entry names as the status line shows them, 0 the viewpoint.
inline constexpr std::array<std::string_view, 6> entryNames = {
    "Viewpoint", "Cylinder", "Hemisphere", "Pyramid", "House", "Plane"};

// Runs the viewer twice and the platform once on adapter ("vga", "ega",
// "cga", "herc"); the graphics state is reset afterwards.
ReferencePictures Make_Reference_Pictures(std::string_view adapter);
// The same, made once per adapter and kept for the rest of the process.
const ReferencePictures& Reference_Pictures(std::string_view adapter);

// The first difference between two equal-sized pictures of the given width,
// as "N pixels differ, first at (x, y): a instead of b"; empty when equal.
std::string Picture_Difference(std::span<const std::uint8_t> actual,
                               std::span<const std::uint8_t> expected, int width);
