// Turning a face of a model file into faces the painter can take: convex,
// planar, at most 255 corners, the first three spanning the face's plane.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/matrix.h"
#include "models/ear_clipping.h"
#include "models/mesh.h"

// The largest face that Add_Polygon takes.
inline constexpr std::size_t maxPieceCorners = 255;
// The most corners of a face that is cut into triangles.
inline constexpr std::size_t maxClippedCorners = 10'000;

enum class FaceCut {
  kept,         // convex and planar: one piece, its corners perhaps rotated
  fannedLarge,  // convex and planar with more than 255 corners: a fan of pieces
  clipped,      // concave, not planar or overlapping itself: triangles
  clippedFan,   // as clipped, but no ear was left: the rest is a fan
  dropped,      // fewer than three distinct corners, or no area
  tooLarge,     // would be clipped, but has more than 10,000 corners
};

// Cuts faces of one model, whose points have been placed at the size
// (radius) given: the tolerances are fractions of it.
class FaceCutter {
 public:
  FaceCutter(std::span<const Vec3> points, Real size);

  // Appends the pieces of face (indices into the points) to pieces, whose
  // points are the same, with the face's outside: counter-clockwise seen
  // from outside, as the face runs. Appends nothing when dropped or too large.
  FaceCut Cut(std::span<const std::uint32_t> face, Mesh& pieces);

 private:
  void Add_Convex(std::span<const std::uint32_t> corners, Mesh& pieces);
  FaceCut Add_Triangles(Mesh& pieces);

  std::span<const Vec3> points_;
  Real planeTolerance_;
  Real widthTolerance_;
  // Scratch of one face, kept from face to face.
  std::vector<std::uint32_t> corners_;
  std::vector<Point2> flat_;              // the corners in the face's plane
  std::vector<std::uint32_t> positions_;  // of one piece, in corners_
  std::vector<std::uint32_t> piece_;      // its point indices
};
