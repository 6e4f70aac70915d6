/*
 * Builds a new one-page picture from a rectangle of an existing page. The request is checked in
 * full first, and the pixel loops rely on those limits instead of testing again. Each result pixel
 * is then either looked up once, for enlarging or plain copying, or chosen by a count over a
 * square, for shrinking.
 */
#include "platform/page_cut.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Check_Cut(const Framebuffer& screen, int page, PageArea area, PageZoom zoom) {
  if (screen.adapter == nullptr) return "no graphics mode: nothing to cut";
  if (page < 0 || page > 1 || screen.pages[page].empty()) {
    return "page " + std::to_string(page) + " does not exist";
  }
  if (zoom.enlarge < 1 || zoom.enlarge > maxZoom || zoom.shrink < 1 || zoom.shrink > maxZoom) {
    return "a zoom factor is a whole number from 1 to " + std::to_string(maxZoom);
  }
  if (zoom.enlarge > 1 && zoom.shrink > 1) return "a picture is enlarged or shrunk, not both";
  if (area.width < 1 || area.height < 1) return "the area is empty";
  // The sides are compared before they are multiplied, and the factors are already known to be at
  // most 64, so the products cannot overflow an int.
  if (area.width > maxCutSide || area.height > maxCutSide ||
      area.width * zoom.enlarge > maxCutSide || area.height * zoom.enlarge > maxCutSide) {
    return "a side of the picture is over " + std::to_string(maxCutSide) + " pixels";
  }
  if (area.left < -maxCutSide || area.left > maxCutSide || area.top < -maxCutSide ||
      area.top > maxCutSide) {
    return "the area starts over " + std::to_string(maxCutSide) + " pixels from the page";
  }
  if (area.width % zoom.shrink != 0 || area.height % zoom.shrink != 0) {
    return "the sides of a shrunk area are multiples of " + std::to_string(zoom.shrink);
  }
  return "";
}

// The page's colour at (x, y), the background beyond the page.
std::uint8_t Colour_At(const Framebuffer& screen, int page, int x, int y) {
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return 0;
  return screen.Pixel(page, x, y);
}

// The colour most pixels of the square at (x, y) have, the background only
// where there is no other; the lower of a tie.
std::uint8_t Most_Common_Colour(const Framebuffer& screen, int page, int x, int y, int side) {
  std::array<int, 256> count{};
  for (int dy = 0; dy < side; ++dy) {
    for (int dx = 0; dx < side; ++dx)
      ++count[Colour_At(screen, page, x + dx, y + dy)];
  }
  // Here best == 0 means no other colour found yet, so any colour present beats the background. In
  // a square of 16 with 14 pixels of 0, one of 3 and one of 7, colour 3 wins: 7 has no higher
  // count.
  std::size_t best = 0;
  for (std::size_t colour = 1; colour < count.size(); ++colour) {
    if (count[colour] > 0 && (best == 0 || count[colour] > count[best])) best = colour;
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

PageCut Cut_Page(const Framebuffer& screen, int page, PageArea area, PageZoom zoom) {
  if (std::string error = Check_Cut(screen, page, area, zoom); !error.empty()) {
    return {std::nullopt, error};
  }
  Framebuffer cut;
  cut.adapter = screen.adapter;
  // One factor is 1 and a shrunk side is a multiple of shrink, so the division is exact: 64 shrunk
  // by 4 gives 16.
  cut.width = area.width * zoom.enlarge / zoom.shrink;
  cut.height = area.height * zoom.enlarge / zoom.shrink;
  std::vector<std::uint8_t>& pixels = cut.pages[0];
  pixels.reserve(static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height));
  for (int y = 0; y < cut.height; ++y) {
    for (int x = 0; x < cut.width; ++x) {
      if (zoom.shrink > 1) {
        pixels.push_back(Most_Common_Colour(screen, page, area.left + x * zoom.shrink,
                                            area.top + y * zoom.shrink, zoom.shrink));
      } else {
        // The division repeats source pixels: with enlarge 3, x 0 to 2 read column area.left and x
        // 3 to 5 the next one.
        pixels.push_back(
            Colour_At(screen, page, area.left + x / zoom.enlarge, area.top + y / zoom.enlarge));
      }
    }
  }
  return {std::move(cut), ""};
}
