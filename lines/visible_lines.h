// The lines of a hidden-line drawing that the picture shows, and the parts
// it hides, as exact segments of the picture: the ends of a visible part are
// where a line meets the outline of a face painted over it.
#pragma once

#include <vector>

#include "lines/paint_record.h"

struct PictureSegment {
  PicturePoint a;
  PicturePoint b;
};

struct VisibleLines {
  std::vector<PictureSegment> visible;
  std::vector<PictureSegment> hidden;
};

// The lines are the sides whose store edge the view draws: every edge of a
// built-in solid, a model's borders, creases and non-manifold edges, and its
// smooth edges where they are silhouettes (a face turned to the eye beside
// one turned away); never a seam or a side a cut made.
// A point of a line is hidden when it lies inside the outline of a piece that
// is of none of the line's own faces and was painted after the last of the
// line's own pieces whose side holds the point; each store edge's parts are
// joined along it, then cut to the picture, width x height pixels.
VisibleLines Find_Visible_Lines(const PaintRecord& record, double width, double height);
