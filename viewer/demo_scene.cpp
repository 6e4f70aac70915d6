#include "viewer/demo_scene.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "platform/graphics.h"
#include "scene/build.h"
#include "scene/store.h"
#include "viewer/model_scene.h"
#include "viewer/object_table.h"

namespace {

// The largest tables of sines and cosines the makers keep.
constexpr int cylinderAngles = 21;    // n <= 20
constexpr int hemisphereAngles = 31;  // 2n <= 30
constexpr int hemisphereRings = 16;   // n <= 15

// Points are built as offsets first and the origin added component by
// component, so that every coordinate is the exact double the scene expects.
Vec3 Offset(const Vec3& offset, Real x0, Real y0, Real z0) {
  return {offset.x + x0, offset.y + y0, offset.z + z0};
}

// Cosines and sines of the angles (2 i Pi) / n for i from 0 to n: the corners
// round a circle of n sides. The last angle is 2 Pi in doubles, whose sine is
// not 0: the seam stays open, and its two columns of corners are distinct
// vertices.
template <std::size_t size>
void Circle_Table(int n, std::array<Real, size>& c, std::array<Real, size>& s) {
  for (int i = 0; i <= n; ++i) {
    const Real a = (Real(2 * i) * Pi) / Real(n);
    c[static_cast<std::size_t>(i)] = std::cos(a);
    s[static_cast<std::size_t>(i)] = std::sin(a);
  }
}

}  // namespace

void Make_Cylinder(Real x0, Real y0, Real z0, Real r, std::int16_t n) {
  assert(n >= 1 && n < cylinderAngles && "a cylinder has 1 to 20 faces");
  Set_Styles(1, 2);
  std::array<Real, cylinderAngles> c{};
  std::array<Real, cylinderAngles> s{};
  Circle_Table(n, c, s);
  const Real top = r * 2.0 + z0;
  for (int i = 1; i <= n; ++i) {
    const std::array<Vec3, 4> face = {{
        {x0 + r * c[i - 1], y0 + r * s[i - 1], z0},
        {x0 + r * c[i], y0 + r * s[i], z0},
        {x0 + r * c[i], y0 + r * s[i], top},
        {x0 + r * c[i - 1], y0 + r * s[i - 1], top},
    }};
    Add_Polygon(face);
  }
}

void Make_Hemisphere(Real x0, Real y0, Real z0, Real r, std::int16_t n) {
  const int m = 2 * n;
  assert(n >= 1 && m < hemisphereAngles && "a hemisphere has 1 to 15 rings");
  Set_Styles(3, 4);
  std::array<Real, hemisphereAngles> c{};
  std::array<Real, hemisphereAngles> s{};
  Circle_Table(m, c, s);
  // Ring radii and heights; ring 0 is the pole, set rather than computed.
  std::array<Real, hemisphereRings> ringR{};
  std::array<Real, hemisphereRings> ringH{};
  ringR[0] = 0;
  ringH[0] = r;
  for (int j = 1; j <= n; ++j) {
    const Real latitude = (Real(j) * Pi) / Real(m);
    ringR[j] = std::sin(latitude) * r;
    ringH[j] = std::cos(latitude) * r;
  }
  const auto point = [&](int j, int k) {
    return Vec3{x0 + ringR[j] * c[k], y0 + ringH[j], z0 + ringR[j] * s[k]};
  };
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= m; ++k) {
      // For j = 1 the first and last points are both the pole; the store
      // keeps what remains of such a face.
      const std::array<Vec3, 4> face = {point(j - 1, k - 1), point(j, k - 1), point(j, k),
                                        point(j - 1, k)};
      Add_Polygon(face);
    }
  }
}

void Make_House(Real x0, Real y0, Real z0, Real s) {
  const std::array<Vec3, 5> front = {
      Offset({-s, 0, -s}, x0, y0, z0),       Offset({s, 0, -s}, x0, y0, z0),
      Offset({s, s / 2.0, -s}, x0, y0, z0),  Offset({0, s, -s}, x0, y0, z0),
      Offset({-s, s / 2.0, -s}, x0, y0, z0),
  };
  std::array<Vec3, 5> back = front;
  for (Vec3& b : back)
    b.z = b.z + s * 2.0;

  // Left wall, floor, right wall, right and left roof slopes.
  Set_Styles(5, 5);
  std::size_t p = 4;
  for (std::size_t i = 0; i < front.size(); ++i) {
    const std::array<Vec3, 4> face = {front[p], front[i], back[i], back[p]};
    Add_Polygon(face);
    p = i;
  }
  // The two gable walls.
  Set_Styles(6, 6);
  Add_Polygon(front);
  Add_Polygon(back);
}

void Make_Rectangle(Real x, Real y1, Real z1, Real y2, Real z2) {
  Set_Styles(7, 8);
  const std::array<Vec3, 4> face = {{{x, y1, z1}, {x, y2, z1}, {x, y2, z2}, {x, y1, z2}}};
  Add_Polygon(face);
}

void Make_Pyramid(Real x0, Real y0, Real z0, Real s) {
  const Real h = s / 2.0;
  // Base corners C1..C4 at indices 1..4; index 0 repeats C4, the corner
  // before C1 when walking round the sides.
  const std::array<Vec3, 5> corner = {{
      {x0 - h, y0, z0 - h},
      {h + x0, y0, z0 - h},
      {h + x0, y0, h + z0},
      {x0 - h, y0, h + z0},
      {x0 - h, y0, z0 - h},
  }};
  Set_Styles(9, 9);
  const std::array<Vec3, 4> base = {corner[1], corner[2], corner[3], corner[4]};
  Add_Polygon(base);
  const Vec3 apex = {x0, y0 + s, z0};
  for (int i = 1; i <= 4; ++i) {
    // Neighbouring sides alternate between styles 11 and 10.
    const int style = 10 + (i % 2);
    Set_Styles(style, style);
    Add_Triangle(corner[static_cast<std::size_t>(i - 1)], apex,
                 corner[static_cast<std::size_t>(i)]);
  }
}

void Build_Scene() {
  // Every solid created below copies the line style in force: the plain one.
  SetLineStyle(solidLine, 0, 1);

  ObjectSlot& eye = Object_Table()[viewpointSlot];
  eye.position = {0, 0, 30};
  eye.name = "Viewpoint";
  Set_Viewpoint(0, 0, 30);
  Set_View_Angles(0, 0, 0);

  if (!Scene_Models().empty()) {
    Build_Models(Scene_Models());
    Use_Default_Object();
    return;
  }

  struct SolidEntry {
    const char* name;
    Vec3 position;
    void (*make)();
  };
  static constexpr std::array<SolidEntry, 5> solids = {{
      {"Cylinder", {-7, 7, 0}, [] { Make_Cylinder(-7, 7, 0, 3, 12); }},
      {"Hemisphere", {7, 7, 0}, [] { Make_Hemisphere(7, 7, 0, 6, 8); }},
      {"Pyramid", {-15, -7, 0}, [] { Make_Pyramid(-15, -7, 0, 7); }},
      {"House", {0, -7, 0}, [] { Make_House(0, -7, 0, 4); }},
      {"Plane", {15, -7, 0}, [] { Make_Rectangle(15, -12, 4, -3, -4); }},
  }};
  for (std::size_t i = 0; i < solids.size(); ++i) {
    ObjectSlot& slot = Object_Table()[i + 1];
    Create_Object(slot.solid);
    solids[i].make();
    slot.position = solids[i].position;
    slot.name = solids[i].name;
  }
  Use_Default_Object();
}
