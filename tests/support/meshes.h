// Closed triangle meshes built straight into an object, for the painter's
// tests and benchmarks at mesh scale: corners shared between faces, all faces
// of a mesh wound alike, colours 1 to 15 in turn (another one on the other
// side).
#pragma once

#include "geometry/matrix.h"
#include "scene/store.h"

// A globe of segments x segments / 2 quadrilaterals between its poles, each
// cut into two triangles (those at the poles are single): segments^2 faces,
// counter-clockwise seen from outside.
void Add_Sphere(SceneObject& obj, Vec3 centre, Real radius, int segments);

// A ring about the axis through centre along tilt-turned y: around x across
// quadrilaterals, each cut into two triangles: 2 * around * across faces.
void Add_Torus(SceneObject& obj, Vec3 centre, Real ringRadius, Real tubeRadius, int around,
               int across, Real tilt);
