// Reals, vectors and matrices.
//
// Row vectors throughout: a point p is transformed as p * M, a product A * B
// applies A first, and a Matrix4's translation is its fourth row (row 3).
// Matrices are stored row-major: element (i, j) at index i * columns + j.
#pragma once

#include <array>
#include <cstddef>
#include <span>

using Real = double;

struct Vec3 {
  Real x = 0;
  Real y = 0;
  Real z = 0;

  friend bool operator==(const Vec3&, const Vec3&) = default;
};

using Matrix4 = std::array<Real, 16>;
using Matrix3 = std::array<Real, 9>;

inline constexpr Matrix4 Identity4 = {1, 0, 0, 0,  //
                                      0, 1, 0, 0,  //
                                      0, 0, 1, 0,  //
                                      0, 0, 0, 1};

// C := A * B with A m x n, B n x p, C m x p. C must not share storage with A or B.
void Mat_Mult(std::span<const Real> a, std::span<const Real> b, std::span<Real> c, int m, int n,
              int p);
// C := A + B element by element, m x n; C may be A or B.
void Mat_Add(std::span<const Real> a, std::span<const Real> b, std::span<Real> c, int m, int n);
// W := U x V. W must be neither U nor V.
void Cross_Product(const Vec3& u, const Vec3& v, Vec3& w);
Real Vec_Length(const Vec3& v);
// The view basis of an eye looking along dir with up upwards: columns
// u = dir x up (across), v = w x u (down the view), w = dir (along), all unit.
void Basis_Matrix(const Vec3& dir, const Vec3& up, Matrix4& m);
void Mat_Transpose(Matrix4& m);

// p * M3 + t for a Matrix4 M: its linear block, then its translation row.
// Mat_Mult of the row p and Mat_Add of the offset, written out: the same sums
// in the same order, inline for the one product made for every vertex shown.
inline Vec3 Transform_Point(const Vec3& p, const Matrix3& linear, const Vec3& offset) {
  const auto column = [&](std::size_t j) {
    Real sum = 0;
    sum = p.x * linear[j] + sum;
    sum = p.y * linear[3 + j] + sum;
    sum = p.z * linear[6 + j] + sum;
    return sum;
  };
  return {column(0) + offset.x, column(1) + offset.y, column(2) + offset.z};
}
Matrix3 Linear_Part(const Matrix4& m);
Vec3 Translation_Row(const Matrix4& m);
