// What each edge of a model is to its surface, from the faces of its file
// before they were cut: a border, non-manifold, a crease, smooth, or a seam
// of our own cutting.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/matrix.h"
#include "models/mesh.h"
#include "scene/store.h"

// Degrees between the planes of two faces from which their edge is a crease.
inline constexpr Real defaultCreaseAngle = 40;
inline constexpr Real maxCreaseAngle = 180;

// The kind of every side of pieces, in the order of pieces.corners: the
// side ending at each corner of a piece, from the one before it (the first
// from the last). file holds the faces the pieces were cut from, face f
// becoming pieces firstPiece[f] up to firstPiece[f + 1]; pieces.points are
// the placed points, by the same indices as the file's. Points equal in
// every coordinate are one point, as in the store. An edge is classed from
// the faces of the file that were kept and use it: one is a border, more
// than two non-manifold, two meeting at creaseAngle degrees (0 to 180) or
// more a crease, otherwise smooth; where both run the edge the same way (one
// of them wound the other way) the angle is taken unsigned, at most 90. A
// side that is on no face of the file is a seam. At creaseAngle 0 every
// edge and every seam is a crease.
std::vector<EdgeKind> Classify_Sides(const Mesh& file, std::span<const std::uint32_t> firstPiece,
                                     const Mesh& pieces, Real creaseAngle);
