#include "pictures/plot_paper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Larger than any plotter's paper: a size beyond it is a typing error.
constexpr double largestPaper = 10'000;

bool Same_Letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<double> Parse_Millimetres(std::string_view text) {
  // A decimal number and nothing else: strtod of the C locale, which the
  // programs never change (the browser's library has no from_chars for
  // doubles), given only digits, a point, signs and an exponent.
  if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* stop = nullptr;
  const double value = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Paper> Parse_Paper(std::string_view text) {
  struct Named {
    std::string_view name;
    Paper paper;
  };
  static constexpr Named named[] = {
      {"A3", {420, 297}}, {"A4", {297, 210}}, {"A5", {210, 148}}, {"letter", {279.4, 215.9}}};
  for (const Named& n : named) {
    if (Same_Letters(text, n.name)) return n.paper;
  }
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<double> w = Parse_Millimetres(text.substr(0, x));
  const std::optional<double> h = Parse_Millimetres(text.substr(x + 1));
  if (!w || !h || *w <= 0 || *h <= 0 || *w > largestPaper || *h > largestPaper) {
    return std::nullopt;
  }
  return Paper{std::max(*w, *h), std::min(*w, *h)};
}

std::optional<PaperMap> Fit_On_Paper(const Paper& paper, double margin, double width, double height,
                                     double pixelAspect) {
  const double roomX = paper.width - 2 * margin;
  const double roomY = paper.height - 2 * margin;
  if (!(margin >= 0) || roomX <= 0 || roomY <= 0 || width <= 0 || height <= 0) {
    return std::nullopt;
  }
  // Millimetres a pixel high; a pixel is pixelAspect times as wide.
  const double scale = std::min(roomX / (width * pixelAspect), roomY / height);
  PaperMap map;
  map.scaleX = scale * pixelAspect;
  map.scaleY = scale;
  map.left = (paper.width - width * map.scaleX) / 2;
  map.top = (paper.height - height * map.scaleY) / 2;
  return map;
}
