// An independent picture of the same faces, for checking the painter: a
// depth test per pixel, and the pixels near any outline the painter drew,
// where the two pictures are not compared.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/store.h"

// One palette index per pixel of the scene viewport, row-major.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct DepthPicture {
  Picture picture;
  // By pixel, as picture: the nearest face's index in faces (-1: none) and
  // its inverse depth at the pixel's centre (0: none).
  std::vector<int> owner;
  std::vector<Real> nearest;
  // inFront[i][j]: the pixels at which face i is nearer than face j.
  std::vector<std::vector<long>> inFront;
};

// Whether Render_Depth_Buffer counts, for every pair of faces, the pixels at
// which each is in front of the other (costly: the benchmarks skip it).
enum class PairCounts { counted, skipped };

// Every face clipped at depth 1.0 (interpolated in world space), projected
// with the current view, filled from its truncated corners (pixel centres
// inside) in colour1; at each pixel the nearest face wins. Faces seen edge-on
// cover nothing.
DepthPicture Render_Depth_Buffer(std::span<const Polygon* const> faces, int width, int height,
                                 PairCounts pairs = PairCounts::counted);

// The polygons of the objects, in list order.
std::vector<const Polygon*> All_Faces(std::span<SceneObject* const> objects);

// The viewport's pixels of the active page.
Picture Painted_Picture();

// True for the pixels within two pixels of an outline of a recorded FillPoly
// or Line call: the outline pixels and their neighbours.
std::vector<bool> Outline_Mask(const std::vector<std::string>& calls, int width, int height);

struct Agreement {
  long compared = 0;
  long agreed = 0;
  double Percent() const { return compared == 0 ? 100.0 : 100.0 * agreed / compared; }
};

// Over the pixels away from the outlines that either picture covers.
Agreement Compare(const Picture& painted, const Picture& expected, const std::vector<bool>& mask);
