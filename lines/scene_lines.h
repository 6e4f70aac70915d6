// The lines of the scene as the "H" view would show them now, and as a file
// for a pen plotter.
#pragma once

#include <optional>
#include <string>

#include "lines/visible_lines.h"
#include "pictures/plot_files.h"

struct SceneLines {
  VisibleLines lines;  // viewport pixels
  double width = 0;    // the viewport, pixels
  double height = 0;
  double pixelAspect = 1;  // a pixel's width over its height on the screen
  long forcedPaints = 0;   // heads the painter drew regardless
};

// Runs the painter over the objects of Object_List as Redraw_All would in
// the hidden-line view, drawing nothing (only the vertices' projections are
// written, as any redraw writes them), and finds the lines it shows.
SceneLines Lines_Of_Scene();

// What a line file is to hold and how it lies on its paper.
struct LinesRequest {
  Paper paper;
  double margin = 10;  // millimetres
  double pen = 0.3;
  bool hiddenLines = false;
  PlotFormat format = PlotFormat::svg;
};

// The lines on the paper as paths, and the file's text; none when the margin
// leaves no room on the paper.
std::optional<PlotPage> Page_For(const SceneLines& scene, const LinesRequest& request);
PlotDrawing Plot_Drawing(const SceneLines& scene, const PaperMap& map, bool hiddenLines);
std::optional<std::string> Lines_File_Text(const SceneLines& scene, const LinesRequest& request);
