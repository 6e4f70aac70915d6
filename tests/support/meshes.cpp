/*
 * Builds sphere and torus meshes in two passes. The first lays the vertices out in a grid of
 * pointers, and the second joins each grid cell to its neighbours as one quadrilateral, cut into
 * triangles. Neighbouring faces point to the same vertices, and indices that wrap round close the
 * surface without a seam. One colour counter is handed by reference down to each triangle, so the
 * colours run on across the whole mesh.
 */
#include "tests/support/meshes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/graphics.h"

namespace {

Vertex* New_Vertex(SceneObject& obj, Vec3 p) {
  Vertex& v = obj.vertices.emplace_front();
  v.world = p;
  v.projected = p;
  return &v;
}

void Add_Triangle(SceneObject& obj, Vertex* a, Vertex* b, Vertex* c, int& colour) {
  Polygon& p = obj.polygons.emplace_front();
  p.colour1 = static_cast<std::uint8_t>(colour);
  // Seven places on from colour1 in the cycle 1 to 15, so the two sides always differ: 1 gives 8,
  // 9 gives 1.
  p.colour2 = static_cast<std::uint8_t>((colour + 6) % 15 + 1);
  p.pattern1 = solidFill;
  p.pattern2 = solidFill;
  p.corners = {a, b, c};
  colour = colour % 15 + 1;
}

// The quadrilateral a b c d (counter-clockwise) as two triangles; a corner
// shared by a and b (a pole) leaves one.
void Add_Quad(SceneObject& obj, Vertex* a, Vertex* b, Vertex* c, Vertex* d, int& colour) {
  // The test compares pointers, not positions: two separate vertices at one pole would leave
  // triangles without area.
  if (a != b) Add_Triangle(obj, a, b, c, colour);
  if (c != d) Add_Triangle(obj, a, c, d, colour);
}

}  // namespace

void Add_Sphere(SceneObject& obj, Vec3 centre, Real radius, int segments) {
  // An odd count rounds down, and fewer than 4 segments leave no ring between the poles and so no
  // faces. With 8 segments there are 4 rows of cells: 8 triangles in each row at a pole and 16 in
  // each of the others.
  const int rings = segments / 2;
  // grid[r][s]: the corner at latitude r (0 the south pole) and longitude s;
  // each pole is one corner.
  std::vector<std::vector<Vertex*>> grid(static_cast<std::size_t>(rings) + 1);
  Vertex* south = New_Vertex(obj, {centre.x, centre.y - radius, centre.z});
  Vertex* north = New_Vertex(obj, {centre.x, centre.y + radius, centre.z});
  for (int r = 0; r <= rings; ++r) {
    auto& row = grid[static_cast<std::size_t>(r)];
    const Real latitude = std::numbers::pi * r / rings - std::numbers::pi / 2;
    for (int s = 0; s < segments; ++s) {
      const Real longitude = 2 * std::numbers::pi * s / segments;
      // A pole's row repeats one pointer for each longitude, so the grid stays rectangular and
      // Add_Quad can tell the collapsed side.
      if (r == 0 || r == rings) {
        row.push_back(r == 0 ? south : north);
        continue;
      }
      row.push_back(
          New_Vertex(obj, {centre.x + radius * std::cos(latitude) * std::sin(longitude),
                           centre.y + radius * std::sin(latitude),
                           centre.z + radius * std::cos(latitude) * std::cos(longitude)}));
    }
  }
  int colour = 1;
  for (std::size_t r = 0; r < static_cast<std::size_t>(rings); ++r) {
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
      // The last column joins the first again: of 8 segments, s = 7 gives t = 0.
      const std::size_t t = (s + 1) % static_cast<std::size_t>(segments);
      // Seen from outside, longitude grows to the right and latitude upwards.
      Add_Quad(obj, grid[r][s], grid[r][t], grid[r + 1][t], grid[r + 1][s], colour);
    }
  }
}

void Add_Torus(SceneObject& obj, Vec3 centre, Real ringRadius, Real tubeRadius, int around,
               int across, Real tilt) {
  std::vector<std::vector<Vertex*>> grid(static_cast<std::size_t>(around));
  for (int a = 0; a < around; ++a) {
    const Real u = 2 * std::numbers::pi * a / around;
    for (int b = 0; b < across; ++b) {
      const Real v = 2 * std::numbers::pi * b / across;
      // Distance from the ring's axis: radii 3 and 1 give 4 on the outer side (v = 0) and 2 on the
      // inner (v = pi).
      const Real r = ringRadius + tubeRadius * std::cos(v);
      // Ring in the x-z plane about y, then turned by tilt about x.
      const Real x = r * std::cos(u);
      const Real y = tubeRadius * std::sin(v);
      const Real z = r * std::sin(u);
      // The tilt turns y and z before centre is added, so the ring turns about its own middle and
      // x is unaffected.
      grid[static_cast<std::size_t>(a)].push_back(
          New_Vertex(obj, {centre.x + x, centre.y + y * std::cos(tilt) - z * std::sin(tilt),
                           centre.z + y * std::sin(tilt) + z * std::cos(tilt)}));
    }
  }
  int colour = 1;
  for (std::size_t a = 0; a < static_cast<std::size_t>(around); ++a) {
    const std::size_t a1 = (a + 1) % static_cast<std::size_t>(around);
    for (std::size_t b = 0; b < static_cast<std::size_t>(across); ++b) {
      const std::size_t b1 = (b + 1) % static_cast<std::size_t>(across);
      Add_Quad(obj, grid[a][b], grid[a1][b], grid[a1][b1], grid[a][b1], colour);
    }
  }
}
