/*
 * Turns finished pen paths into SVG or HPGL text and puts such text on disk. Both writers start
 * from points in millimetres on the paper: the SVG side maps them back to picture units and lets a
 * layer transform undo that, while the HPGL side rounds them to plotter units and flips y. Numbers
 * in either format go through one formatter, so they share its trimming. The writers only build
 * strings; saving is a separate step that takes any text and replaces the target in one rename.
 */
#include "pictures/plot_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// HPGL's plotter unit.
constexpr double hpglUnit = 0.025;
// The dashes of hidden lines, millimetres on the paper.
constexpr double dashLength = 1.0;
constexpr double gapLength = 0.8;

void Append_Number(std::string& text, double value, int decimals) {
  // printf of the C locale, which the programs never change: the same digits
  // in the browser's library, which has no to_chars for doubles.
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // snprintf returns the length it wanted, so a result of 64 or more means the text was cut; that
  // case, like an error, becomes 0 rather than a wrong number.
  std::string_view number(buffer, length > 0 && length < static_cast<int>(sizeof buffer)
                                      ? static_cast<std::size_t>(length)
                                      : 0);
  if (number.empty()) number = "0";
  // Trailing zeros (and a trailing point) carry nothing.
  if (number.find('.') != std::string_view::npos) {
    // Only reached when there is a point: a whole number such as 100 must keep its zeros. 2.500
    // becomes 2.5, and 3.000 becomes 3. and then 3.
    while (number.back() == '0')
      number.remove_suffix(1);
    if (number.back() == '.') number.remove_suffix(1);
  }
  // A tiny negative value rounds to -0.000, which the trimming has left as -0.
  if (number == "-0") number = "0";
  text += number;
}

// Decimals of a picture coordinate that keep every point within 0.0005 mm.
int Decimals_For(double scale) {
  // Scale is millimetres per picture unit. At 5 the ratio is 5000, its logarithm about 3.7, so 4
  // decimals: an error of at most 0.00005 units, or 0.00025 mm. The floor of 1e-9 keeps the
  // logarithm finite for a scale of zero.
  const int needed = static_cast<int>(std::ceil(std::log10(std::max(scale, 1e-9) / 0.001)));
  return std::clamp(needed, 3, 9);
}

void Append_Layer(std::string& text, std::string_view name, const std::vector<PlotPath>& paths,
                  const PlotPage& page, bool dashed) {
  const PaperMap& m = page.map;
  const bool uniform = m.scaleX == m.scaleY;
  const int decimals = Decimals_For(std::max(m.scaleX, m.scaleY));
  // Stroke sizes in the layer's own units, picture pixels, when they scale
  // alike both ways; in millimetres on the paper otherwise.
  const double perUnit = uniform ? m.scaleX : 1.0;
  text += "<g id=\"";
  text += name;
  text += "\" inkscape:groupmode=\"layer\" inkscape:label=\"";
  text += name;
  text += "\" transform=\"matrix(";
  Append_Number(text, m.scaleX, 12);
  text += " 0 0 ";
  Append_Number(text, m.scaleY, 12);
  text += ' ';
  Append_Number(text, m.left, 12);
  text += ' ';
  Append_Number(text, m.top, 12);
  text += ")\" fill=\"none\" stroke=\"#000000\" stroke-width=\"";
  Append_Number(text, page.pen / perUnit, 9);
  text += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  if (!uniform) text += " vector-effect=\"non-scaling-stroke\"";
  if (dashed) {
    text += " stroke-dasharray=\"";
    Append_Number(text, dashLength / perUnit, 9);
    text += ' ';
    Append_Number(text, gapLength / perUnit, 9);
    text += '"';
  }
  text += ">\n";
  for (const PlotPath& path : paths) {
    text += "<path d=\"";
    for (std::size_t i = 0; i < path.size(); ++i) {
      text += i == 0 ? "M " : (i == 1 ? " L " : " ");
      // The inverse of the layer's matrix, so both scales must be non-zero. With left 10 and scale
      // 0.5, paper x 20 is written as 20, and the matrix gives 0.5 * 20 + 10 = 20 again.
      Append_Number(text, (path[i].x - m.left) / m.scaleX, decimals);
      text += ',';
      Append_Number(text, (path[i].y - m.top) / m.scaleY, decimals);
    }
    text += "\"/>\n";
  }
  text += "</g>\n";
}

void Append_Hpgl_Paths(std::string& text, const std::vector<PlotPath>& paths,
                       const PlotPage& page) {
  const auto point = [&](PlotPoint p) {
    Append_Number(text, std::round(p.x / hpglUnit), 0);
    text += ',';
    // Paper y runs down and plotter y up: on a page 297 mm high, y = 10 becomes 287 / 0.025 =
    // 11480.
    Append_Number(text, std::round((page.paper.height - p.y) / hpglUnit), 0);
  };
  for (const PlotPath& path : paths) {
    text += "PU";
    // Every path needs at least one point here; a path of just one gives a bare PD, which lowers
    // the pen on the spot.
    point(path.front());
    text += ";PD";
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (i > 1) text += ',';
      point(path[i]);
    }
    text += ";\n";
  }
}

}  // namespace

std::optional<PlotFormat> Plot_Format_Of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "svg") return PlotFormat::svg;
  if (extension == "hpgl") return PlotFormat::hpgl;
  return std::nullopt;
}

std::string Plot_Svg(const PlotDrawing& drawing, const PlotPage& page) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"";
  Append_Number(text, page.paper.width, 3);
  text += "mm\" height=\"";
  Append_Number(text, page.paper.height, 3);
  text += "mm\" viewBox=\"0 0 ";
  Append_Number(text, page.paper.width, 3);
  text += ' ';
  Append_Number(text, page.paper.height, 3);
  text += "\">\n";
  Append_Layer(text, "visible", drawing.visible, page, false);
  if (drawing.withHidden) Append_Layer(text, "hidden", drawing.hidden, page, true);
  text += "</svg>\n";
  return text;
}

std::string Plot_Hpgl(const PlotDrawing& drawing, const PlotPage& page) {
  std::string text = "IN;SP1;\n";
  Append_Hpgl_Paths(text, drawing.visible, page);
  if (drawing.withHidden) {
    // Dashes of about 1 mm: a pattern length in per cent of the paper's diagonal.
    const double diagonal = std::hypot(page.paper.width, page.paper.height);
    text += "SP2;LT2,";
    // On a 210 x 297 mm page the diagonal is about 363.7 mm, so the 1.8 mm pattern comes out as
    // 0.495 per cent.
    Append_Number(text, 100 * (dashLength + gapLength) / diagonal, 3);
    text += ";\n";
    Append_Hpgl_Paths(text, drawing.hidden, page);
    text += "LT;";
  }
  text += "PU;SP0;\n";
  return text;
}

WriteResult Write_Whole_File(const std::string& path, std::string_view text) {
  std::string temporary = path + ".XXXXXX";
  errno = 0;
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return {false, System_Reason()};
  // A new file gets the usual permissions, not mkstemp's private ones.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
  // file mode 0644.
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write may take only part of the text, so the loop goes on from done; a result of zero
    // counts as failure, or the loop might never end.
    ok = wrote > 0;
    if (ok) done += static_cast<std::size_t>(wrote);
  }
  ok = ok && fsync(fd) == 0;
  // Read before close, which may overwrite errno; close still runs after a failure, but its own
  // error is reported only if nothing failed earlier.
  std::string reason = ok ? "" : System_Reason();
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = System_Reason();
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = System_Reason();
  }
  if (!ok) {
    std::remove(temporary.c_str());
    return {false, reason};
  }
  return {true, ""};
}
