// Where the models of a scene go in world space: model i of k in a ball of
// radius 10 / k, the balls side by side along x, filling -10 to 10. File axes
// are world axes: points are moved and scaled, never turned.
#pragma once

#include <span>
#include <vector>

#include "geometry/matrix.h"

struct Placement {
  Vec3 centre;  // world; where the centre of the points' bounding box goes
  Real radius;  // world units; the farthest point's distance from centre
};

// Model index (1..count) of count: radius 10 / count, centre
// (-10 + (2 index - 1) * 10 / count, 0, 0).
Placement Model_Placement(int index, int count);

// How file points became world ones: p goes to centre + (p - origin) / unit
// * scale, in that order, so that another version of the file can be placed
// exactly as its first was.
struct PointMapping {
  Vec3 origin;     // file: the centre of the first points' bounding box
  Real unit = 1;   // file: their largest offset from origin along an axis
  Real scale = 1;  // world units per unit
  Vec3 centre;     // world
};

// The points moved so that the centre of their axis-aligned bounding box
// lies at placement.centre and scaled about it so that the farthest lies at
// placement.radius, and the mapping that did it. False, and placed left
// empty, when the points all coincide (or there are none). Any finite
// coordinates are taken: nothing here overflows.
bool Place_Points(std::span<const Vec3> points, const Placement& placement,
                  std::vector<Vec3>& placed, PointMapping& mapping);
// The points through a mapping found before, for another version of the
// same file. Coordinates of the file's range cannot overflow doubles here.
void Map_Points(std::span<const Vec3> points, const PointMapping& mapping,
                std::vector<Vec3>& placed);

// The centre of the points' axis-aligned bounding box (at least one point).
Vec3 Box_Centre(std::span<const Vec3> points);
