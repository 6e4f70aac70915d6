// A mesh placed again by a transform of its file (a glTF node's, a 3MF
// component's or build item's), in row vectors: every factor and every
// placed coordinate kept in the model's range, and the corners' order
// turned round where the transform mirrors.
#pragma once

#include <span>
#include <vector>

#include "geometry/matrix.h"

// Whether every factor of the transform has a magnitude of at most 1e38, so
// that products with points of the model's range stay finite.
bool In_Model_Range(const Matrix4& transform);

// Appends points, each placed by transform, to placed; false (placed then
// holding a part) when a placed coordinate leaves the model's range. One
// below 1e-38 in magnitude is 0, as the readers read them.
bool Append_Placed(std::span<const Vec3> points, const Matrix4& transform,
                   std::vector<Vec3>& placed);

// Whether the transform mirrors (its determinant is negative): a face it
// places runs the other way round and must be turned back.
bool Mirrors(const Matrix4& transform);
