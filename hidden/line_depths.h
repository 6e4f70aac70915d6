// The depths of the silhouette lines a hidden-line drawing has drawn, pixel by
// pixel, so that a nearer face filled later leaves a line it only touches.
//
// On a fine mesh a face is a pixel or two, and the faces just inside a
// silhouette lie nearer than its rim and are painted after it, rightly. The
// fill takes the pixels whose centres lie on a face's rounded outline, so
// such a face would take the very pixels the silhouette runs through,
// although in the picture's own geometry it only touches the line. A line
// pixel on a later face's rounded outline is kept when the line there is no
// deeper than the face itself, up to the slack below; a line well behind the
// face is covered as before.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "geometry/matrix.h"
#include "platform/graphics.h"

class LineDepths {
 public:
  // Notes the pixels that Line(a, b) draws (viewport pixels) with the depth
  // of the side there, from depthA at a to depthB at b; the last line drawn
  // through a pixel is the one it shows.
  void Add_Side(PointType a, PointType b, Real depthA, Real depthB);
  // Appends to kept the pixels whose centres lie on the outline through
  // corners (viewport pixels) and hold a noted line no deeper than a face
  // whose corners lie at depths nearest to farthest (world units) would
  // leave. Nothing when no line is noted.
  void Kept_On_Outline(std::span<const PointType> corners, Real nearest, Real farthest,
                       std::vector<PointType>& kept) const;
  bool Empty() const { return depth_.empty(); }
  // The depth noted at pixel p, or none.
  std::optional<Real> At(PointType p) const;

 private:
  std::unordered_map<std::uint64_t, float> depth_;
};

// How much deeper than a face's farthest corner a line on its outline may lie
// and still be left by its fill.
Real Line_Slack(Real nearest, Real farthest);
