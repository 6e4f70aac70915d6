// The pages as vector pictures: the drawing calls since a page was last
// cleared, in the order they were made, as SVG elements over the page's pixel
// grid, so that a renderer without smoothing draws the raster's own pixels.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/write_result.h"
#include "platform/framebuffer.h"
#include "platform/memory_display.h"

class SvgPicture final : public CallListener {
 public:
  // One call of the record, read against the raster's state of the moment:
  // a drawing call is sent before it draws, with the settings it draws in.
  void Take_Call(std::string_view call) override;

  // The SVG document of page (0 or 1) of screen, whose calls were taken.
  std::string Text(const Framebuffer& screen, int page) const;
  WriteResult Write(const std::string& path, const Framebuffer& screen, int page) const;

 private:
  struct Page {
    std::vector<std::string> elements;        // in drawing order
    std::map<std::string, std::string> defs;  // id -> definition (clip, pattern, glyph)
  };
  Page& Active();

  std::array<Page, 2> pages_;
};
