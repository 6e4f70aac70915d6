#include "tests/support/random_scenes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "tests/support/make_faces.h"

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Add(const Vec3& a, const Vec3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Scale(const Vec3& a, Real s) {
  return {a.x * s, a.y * s, a.z * s};
}
Real Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Unit(const Vec3& a) {
  return Scale(a, 1.0 / std::sqrt(Dot(a, a)));
}

Vec3 Random_Direction(Random& random) {
  for (;;) {
    const Vec3 v{random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1)};
    const Real length2 = Dot(v, v);
    if (length2 > 0.01 && length2 <= 1.0) return Unit(v);
  }
}

// Two unit vectors spanning the plane with normal n.
void Plane_Basis(const Vec3& n, Vec3& e1, Vec3& e2) {
  const Vec3 helper = std::abs(n.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  e1 = Unit(Cross(n, helper));
  e2 = Cross(n, e1);
}

Vec3 Face_Normal(const std::vector<Vec3>& f) {
  Vec3 n{};
  for (std::size_t i = 0; i < f.size(); ++i) {
    n = Add(n, Cross(f[i], f[(i + 1) % f.size()]));
  }
  return Unit(n);
}

// Whether point x, lying in the plane of face f, is inside f or within
// clearance of it.
bool In_Face(const std::vector<Vec3>& f, const Vec3& n, const Vec3& x, Real clearance) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    const Vec3 edge = Sub(f[(i + 1) % f.size()], f[i]);
    const Vec3 inward = Unit(Cross(n, edge));
    if (Dot(Sub(x, f[i]), inward) < -clearance) return false;
  }
  return true;
}

// An edge of one face that passes through the other, or near it.
bool Edges_Reach(const std::vector<Vec3>& a, const std::vector<Vec3>& b, Real clearance) {
  const Vec3 n = Face_Normal(b);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Vec3& p = a[i];
    const Vec3& q = a[(i + 1) % a.size()];
    const Real dp = Dot(Sub(p, b[0]), n);
    const Real dq = Dot(Sub(q, b[0]), n);
    // A corner close to the plane, over the face.
    if (std::abs(dp) <= clearance && In_Face(b, n, Sub(p, Scale(n, dp)), clearance)) return true;
    if ((dp > 0) == (dq > 0)) continue;
    const Real t = dp / (dp - dq);
    if (In_Face(b, n, Add(p, Scale(Sub(q, p), t)), clearance)) return true;
  }
  return false;
}

}  // namespace

std::vector<Vec3> Random_Convex_Face(Random& random) {
  const Vec3 centre{random.Uniform(-4, 4), random.Uniform(-3, 3), random.Uniform(-12, 12)};
  // Half the faces small and nearly facing the eye, half long and steep: a
  // steep face in front of a small one often reaches farther back than it,
  // so that the larger maxZ is not the face to paint first.
  const bool steep = random.Below(2) == 0;
  Vec3 n = Random_Direction(random);
  while (steep ? std::abs(n.z) < 0.3 || std::abs(n.z) > 0.6 : std::abs(n.z) < 0.8) {
    n = Random_Direction(random);
  }
  Vec3 e1;
  Vec3 e2;
  Plane_Basis(n, e1, e2);
  // The long axis of a steep face runs down its slope.
  if (steep) {
    e1 = Unit(Cross(n, Cross(Vec3{0, 0, 1}, n)));
    e2 = Cross(n, e1);
  }
  const Real r1 = steep ? random.Uniform(5, 10) : random.Uniform(1.5, 4);
  const Real r2 = random.Uniform(1.5, 4);
  const int corners = 3 + random.Below(3);
  const Real start = random.Uniform(0, 2 * std::numbers::pi);
  std::vector<Vec3> face;
  for (int i = 0; i < corners; ++i) {
    const Real angle = start + (i + random.Uniform(-0.3, 0.3)) * 2 * std::numbers::pi / corners;
    face.push_back(
        Add(centre, Add(Scale(e1, r1 * std::cos(angle)), Scale(e2, r2 * std::sin(angle)))));
  }
  return face;
}

std::vector<std::vector<Vec3>> Cyclic_Strips(Random& random, Real rise) {
  // Three strips along the sides of a triangle on the screen, each far at the
  // corner where it starts and near at the corner where it ends, so that at
  // every corner the strip that ends there lies over the one that starts.
  const Real radius = random.Uniform(3, 5);
  const Real turn = random.Uniform(0, 2 * std::numbers::pi);
  const Real depth = random.Uniform(-6, 6);
  std::array<Vec3, 3> corner;
  for (int k = 0; k < 3; ++k) {
    const Real a = turn + k * 2 * std::numbers::pi / 3 + random.Uniform(-0.2, 0.2);
    corner[static_cast<std::size_t>(k)] = {radius * std::cos(a), radius * std::sin(a), 0};
  }
  std::vector<std::vector<Vec3>> strips;
  for (std::size_t k = 0; k < 3; ++k) {
    const Vec3& from = corner[k];
    const Vec3& to = corner[(k + 1) % 3];
    const Vec3 along = Unit(Sub(to, from));
    const Vec3 across = Scale(Vec3{-along.y, along.x, 0}, random.Uniform(0.5, 1.5));
    const Real overhang = random.Uniform(1, 2.5);
    Vec3 start = Sub(from, Scale(along, overhang));
    Vec3 end = Add(to, Scale(along, overhang));
    start.z = depth - rise;
    end.z = depth + rise;
    strips.push_back({Sub(start, across), Sub(end, across), Add(end, across), Add(start, across)});
  }
  return strips;
}

bool Faces_Pierce(const std::vector<Vec3>& a, const std::vector<Vec3>& b, Real clearance) {
  return Edges_Reach(a, b, clearance) || Edges_Reach(b, a, clearance);
}

std::vector<std::vector<Vec3>> Separate_Faces(Random& random) {
  constexpr std::size_t most = 8;
  constexpr Real clearance = 0.05;
  std::vector<std::vector<Vec3>> faces;
  for (int attempt = 0; attempt < 400 && faces.size() < most; ++attempt) {
    std::vector<Vec3> face = Random_Convex_Face(random);
    bool clear = true;
    for (const auto& other : faces)
      clear = clear && !Faces_Pierce(face, other, clearance);
    if (clear) faces.push_back(std::move(face));
  }
  return faces;
}

std::vector<std::vector<Vec3>> Piercing_Faces(Random& random) {
  std::vector<std::vector<Vec3>> faces;
  faces.reserve(6);
  for (int i = 0; i < 6; ++i)
    faces.push_back(Random_Convex_Face(random));
  return faces;
}

void Place_At_Random(const std::vector<SceneObject*>& objects, Random& random) {
  for (SceneObject* obj : objects) {
    Move_Object(*obj, random.Uniform(-3, 3), random.Uniform(-3, 3), random.Uniform(-3, 3));
    Rotate_Object(*obj, {random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1)},
                  {0, 0, 0}, {0, 0, 0});
  }
  Set_Viewpoint(random.Uniform(-20, 20), random.Uniform(-15, 15), random.Uniform(-30, 30));
  Set_View_Angles(random.Uniform(-3, 3), random.Uniform(-3, 3), random.Uniform(-3, 3));
}

void Add_Cubes(SceneObject& obj, int count, Random& random) {
  // Corner k of the unit cube: bit 0 is x, bit 1 is y, bit 2 is z.
  static constexpr std::array<std::array<int, 4>, 6> sides = {
      {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
  int colour = 1;
  for (int c = 0; c < count; ++c) {
    const Real depth = random.Uniform(15, 45);
    // Within the 90 degree field of view at that depth, a little inside.
    const Real reach = depth * 0.8;
    const Vec3 centre{random.Uniform(-reach, reach), random.Uniform(-reach * 0.7, reach * 0.7),
                      30.0 - depth};
    const Real edge = random.Uniform(0.6, 1.5);
    const Vec3 ax = Random_Direction(random);
    Vec3 ay;
    Vec3 az;
    Plane_Basis(ax, ay, az);
    std::array<Vec3, 8> corner;
    for (int k = 0; k < 8; ++k) {
      const Real sx = (k & 1) != 0 ? 0.5 : -0.5;
      const Real sy = (k & 2) != 0 ? 0.5 : -0.5;
      const Real sz = (k & 4) != 0 ? 0.5 : -0.5;
      corner[static_cast<std::size_t>(k)] =
          Add(centre, Scale(Add(Add(Scale(ax, sx), Scale(ay, sy)), Scale(az, sz)), edge));
    }
    for (const auto& side : sides) {
      const auto colourByte = static_cast<std::uint8_t>(colour);
      Add_Face(
          obj,
          {corner[static_cast<std::size_t>(side[0])], corner[static_cast<std::size_t>(side[1])],
           corner[static_cast<std::size_t>(side[2])], corner[static_cast<std::size_t>(side[3])]},
          colourByte, colourByte);
      colour = colour % 15 + 1;
    }
  }
}
