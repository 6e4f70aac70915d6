// The paths of a line drawing as files a plotter takes: SVG (Inkscape
// layers, millimetre sizes) and HPGL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pictures/plot_paper.h"
#include "pictures/plot_paths.h"
#include "pictures/write_result.h"

// Paths on the paper, in millimetres from its top-left corner, in the order
// they are to be drawn.
struct PlotDrawing {
  std::vector<PlotPath> visible;
  std::vector<PlotPath> hidden;  // drawn dashed, when asked for
  bool withHidden = false;
};

struct PlotPage {
  Paper paper;
  PaperMap map;      // picture coordinates to the paper
  double pen = 0.3;  // the pen's width, millimetres
};

enum class PlotFormat { svg, hpgl };

// By the file's extension (.svg, .hpgl, any case); none for any other.
std::optional<PlotFormat> Plot_Format_Of(std::string_view path);

// The SVG document: width and height in mm; a layer "visible" (and "hidden",
// dashed) whose transform maps the picture's coordinates onto the paper,
// holding one <path> a path, in picture coordinates fine enough for 0.001 mm.
std::string Plot_Svg(const PlotDrawing& drawing, const PlotPage& page);
// The HPGL program: IN; SP1; each path a PU to its first point and a PD
// through the rest, in plotter units of 0.025 mm with y up from the paper's
// lower-left corner; the hidden paths with pen 2, dashed; SP0; at the end.
std::string Plot_Hpgl(const PlotDrawing& drawing, const PlotPage& page);

// Writes text as the whole of the file at path, or nothing at all: a file of
// its own beside it, renamed over path only once it is complete and on disk.
WriteResult Write_Whole_File(const std::string& path, std::string_view text);
