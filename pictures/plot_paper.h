// The paper a plotter draws on, and where the picture lies on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Millimetres, always landscape: the picture is wider than high.
struct Paper {
  double width = 297;
  double height = 210;
};

// A4, A3, A5, letter (any case) or WIDTHxHEIGHT in millimetres, turned to
// landscape; none for anything else or a size that is not a positive number
// of at most 10 metres.
std::optional<Paper> Parse_Paper(std::string_view text);

// Where picture coordinates (viewport pixels, y down) fall on the paper:
// millimetres from its top-left corner, x * scaleX + left, y * scaleY + top.
struct PaperMap {
  double scaleX = 1;
  double scaleY = 1;
  double left = 0;
  double top = 0;
};

// The picture of width x height pixels, each pixel pixelAspect times as wide
// as high on the screen, scaled to fit inside the margin and centred, its
// shape kept; none when the margin leaves no room.
std::optional<PaperMap> Fit_On_Paper(const Paper& paper, double margin, double width, double height,
                                     double pixelAspect);

// A number of millimetres that is all of text, finite; none otherwise.
std::optional<double> Parse_Millimetres(std::string_view text);
