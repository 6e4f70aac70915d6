// A polyhedron as a model file gives it, before anything touches the store:
// points, faces as lists of point indices, and optional face colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geometry/matrix.h"

// A face's colour as the file gives it, 0-255 a channel.
struct MeshColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const MeshColour&, const MeshColour&) = default;
};

// Every index in corners is below points.size(), and every coordinate is 0
// or of a magnitude from 1e-38 to 1e38, so that differences and squares of
// them stay finite: a reader hands on only what it has checked. A face may
// have fewer than three corners. Faces are stored flat, so that a mesh of
// millions of faces is three vectors rather than millions of small ones.
struct Mesh {
  std::vector<Vec3> points;             // file coordinates, in the file's order, used or not
  std::vector<std::uint32_t> corners;   // the corners of every face, face after face
  std::vector<std::uint32_t> faceEnds;  // face f ends before corners[faceEnds[f]]
  // One entry a face, or empty when the file gives no colours at all.
  std::vector<std::optional<MeshColour>> colours;
};

inline std::size_t Face_Count(const Mesh& mesh) {
  return mesh.faceEnds.size();
}

// The point indices of face f, in the file's order (counter-clockwise seen
// from the face's outside).
inline std::span<const std::uint32_t> Face_Corners(const Mesh& mesh, std::size_t f) {
  const std::size_t begin = f == 0 ? 0 : mesh.faceEnds[f - 1];
  return std::span<const std::uint32_t>(mesh.corners).subspan(begin, mesh.faceEnds[f] - begin);
}

// Appends a face; the caller has checked its indices.
inline void Add_Face(Mesh& mesh, std::span<const std::uint32_t> face) {
  mesh.corners.insert(mesh.corners.end(), face.begin(), face.end());
  mesh.faceEnds.push_back(static_cast<std::uint32_t>(mesh.corners.size()));
}
