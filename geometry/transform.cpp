#include "geometry/transform.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "geometry/view.h"

namespace {

// An elementary rotation by a in the plane of the axes i and j, row vectors:
// p * R turns axis i towards axis j, counter-clockwise seen from the positive
// end of the third axis. Rx is (y, z), Ry is (z, x), Rz is (x, y).
Matrix4 Plane_Rotation(Real a, std::size_t i, std::size_t j) {
  Matrix4 r = Identity4;
  r[4 * i + i] = std::cos(a);
  r[4 * i + j] = std::sin(a);
  r[4 * j + i] = -std::sin(a);
  r[4 * j + j] = std::cos(a);
  return r;
}

Matrix4 Translation(const Vec3& t) {
  Matrix4 m = Identity4;
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
  return m;
}

// row * m, a 1 x 3 by 3 x 3 product.
Vec3 Row_Times(const Vec3& row, const Matrix3& m) {
  const std::array<Real, 3> in = {row.x, row.y, row.z};
  std::array<Real, 3> out{};
  Mat_Mult(in, m, out, 1, 3, 3);
  return {out[0], out[1], out[2]};
}

}  // namespace

void Rotation_Matrix(const Vec3& angles, Matrix4& m) {
  const Matrix4 rx = Plane_Rotation(angles.x, 1, 2);
  const Matrix4 ry = Plane_Rotation(angles.y, 2, 0);
  const Matrix4 rz = Plane_Rotation(angles.z, 0, 1);
  Matrix4 xThenZ{};
  Mat_Mult(rx, rz, xThenZ, 4, 4, 4);
  Matrix4 result{};
  Mat_Mult(ry, xThenZ, result, 4, 4, 4);
  m = result;
}

void Set_View_Angles(Real ax, Real ay, Real az) {
  Matrix4 r{};
  Rotation_Matrix({ax, ay, az}, r);
  const Matrix3 r3 = Linear_Part(r);
  Set_View_Orientation(Row_Times({0, 0, -1}, r3), Row_Times({0, 1, 0}, r3));
}

void Turn_View(Real ax, Real ay, Real az) {
  Matrix4 r{};
  Rotation_Matrix({ax, ay, az}, r);
  // The transposed basis maps the eye's frame (x across, y down the view, z
  // forward) to world directions.
  Matrix4 eyeToWorld{};
  Basis_Matrix(View().View_Dir, View().View_Up, eyeToWorld);
  Mat_Transpose(eyeToWorld);
  Matrix4 turned{};
  Mat_Mult(r, eyeToWorld, turned, 4, 4, 4);
  const Matrix3 k3 = Linear_Part(turned);
  // Forward and up of the eye's own frame, turned and taken to world space.
  Set_View_Orientation(Row_Times({0, 0, 1}, k3), Row_Times({0, -1, 0}, k3));
}

void Object_Rotation(const Vec3& angles, const Vec3& centre, const Vec3& shift, Matrix3& linear,
                     Vec3& offset) {
  const Matrix4 toCentre = Translation({-centre.x, -centre.y, -centre.z});
  Matrix4 r{};
  Rotation_Matrix(angles, r);
  Matrix4 rotated{};
  Mat_Mult(toCentre, r, rotated, 4, 4, 4);
  const Matrix4 back = Translation({centre.x + shift.x, centre.y + shift.y, centre.z + shift.z});
  Matrix4 whole{};
  Mat_Mult(rotated, back, whole, 4, 4, 4);
  linear = Linear_Part(whole);
  offset = Translation_Row(whole);
}
