// Cutting a polygon in a plane into triangles by clipping ears.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/matrix.h"

// A point in the polygon's own plane coordinates.
struct Point2 {
  Real x = 0;
  Real y = 0;
};

enum class Turn { left, right, straight };

// Which way the path a, b, c turns at b. Straight when the sine of the turn
// is below 1e-12: the three lie on one line as far as doubles can tell (a
// path that doubles back counts as straight too).
Turn Turn_At(const Point2& a, const Point2& b, const Point2& c);

struct EarClipping {
  // Corners of ring, each triangle counter-clockwise as the ring runs.
  std::vector<std::array<std::uint32_t, 3>> triangles;
  // No ear was left before the end (a ring that overlaps itself): the rest
  // was cut as a fan from one of its corners.
  bool fanned = false;
};

// Cuts the ring (counter-clockwise, its last corner joined to its first)
// into triangles that cover its inside exactly: each triangle is an ear, a
// corner whose two neighbours see each other across the inside. Corners in
// a straight line with their neighbours make no triangle. An ear is tested
// against the reflex corners near it only (a grid of them), so a ring whose
// ears are small takes time about its number of corners.
EarClipping Clip_Ears(std::span<const Point2> ring);
