// Pictures read back for comparison with the framebuffer: PNG files through
// libpng, SVG files rasterised by librsvg's rsvg-convert.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/framebuffer.h"

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row-major
};

// The PNG file as RGB pixels; nullopt when it cannot be read.
std::optional<RgbPicture> Read_Png_Rgb(const std::string& path);

// True when rsvg-convert is installed (tools/setup --tests installs it).
bool Can_Rasterise_Svg();
// The SVG file rendered at width x height; nullopt when rsvg-convert fails.
std::optional<RgbPicture> Rasterise_Svg(const std::string& path, int width, int height);

// Pixels of the picture whose colour differs from page (0 or 1) of screen in
// its adapter's palette; -1 when the sizes differ.
long Pixels_Unlike(const RgbPicture& picture, const Framebuffer& screen, int page);
