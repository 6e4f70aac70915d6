/*
 * Multiplies, adds and transposes row-major matrices and derives the unit axes of a view. The
 * general product and sum work on caller-owned spans and check their sizes by assertion only. The
 * view basis is built from the length and cross product helpers, and the last two functions split
 * a 4 x 4 transform into the parts that point projection needs. No state is kept between calls.
 */
#include "geometry/matrix.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

std::size_t At(int row, int column, int columns) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
         static_cast<std::size_t>(column);
}

}  // namespace

void Mat_Mult(std::span<const Real> a, std::span<const Real> b, std::span<Real> c, int m, int n,
              int p) {
  // A matrix with a zero or negative dimension needs no storage. With n = 0 the k loop is skipped,
  // yet C is still filled with zeros.
  assert((m <= 0 || n <= 0 || a.size() >= static_cast<std::size_t>(m * n)) && "A is m x n");
  assert((n <= 0 || p <= 0 || b.size() >= static_cast<std::size_t>(n * p)) && "B is n x p");
  assert((m <= 0 || p <= 0 || c.size() >= static_cast<std::size_t>(m * p)) && "C is m x p");
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < p; ++j) {
      // Summed in ascending k, each product added to the running sum, so that
      // every product rounds the same way wherever it is computed.
      Real sum = 0;
      for (int k = 0; k < n; ++k)
        sum = a[At(i, k, n)] * b[At(k, j, p)] + sum;
      c[At(i, j, p)] = sum;
    }
  }
}

void Mat_Add(std::span<const Real> a, std::span<const Real> b, std::span<Real> c, int m, int n) {
  const int elements = m * n;
  assert((elements <= 0 || (a.size() >= static_cast<std::size_t>(elements) &&
                            b.size() >= static_cast<std::size_t>(elements) &&
                            c.size() >= static_cast<std::size_t>(elements))) &&
         "A, B and C are m x n");
  for (int e = 0; e < elements; ++e) {
    const auto index = static_cast<std::size_t>(e);
    c[index] = a[index] + b[index];
  }
}

void Cross_Product(const Vec3& u, const Vec3& v, Vec3& w) {
  // With shared storage, w.x would overwrite an x that w.y and w.z still read.
  assert(&w != &u && &w != &v && "W is written while U and V are read");
  w.x = u.y * v.z - u.z * v.y;
  w.y = u.z * v.x - u.x * v.z;
  w.z = u.x * v.y - u.y * v.x;
}

Real Vec_Length(const Vec3& v) {
  return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
}

void Basis_Matrix(const Vec3& dir, const Vec3& up, Matrix4& m) {
  m = Identity4;
  const Real dirLength = Vec_Length(dir);
  const Vec3 w{dir.x / dirLength, dir.y / dirLength, dir.z / dirLength};
  Vec3 u;
  // A dir of (0, 0, -1) with up (0, 1, 0) gives u = (1, 0, 0) and v = (0, -1, 0).
  Cross_Product(dir, up, u);
  const Real uLength = Vec_Length(u);
  u = {u.x / uLength, u.y / uLength, u.z / uLength};
  Vec3 v;
  // Needs no division by its length, since w and u are already perpendicular unit vectors.
  Cross_Product(w, u, v);
  // Columns: across the view, down the view, along the view.
  const Vec3 columns[3] = {u, v, w};
  for (int j = 0; j < 3; ++j) {
    m[At(0, j, 4)] = columns[j].x;
    m[At(1, j, 4)] = columns[j].y;
    m[At(2, j, 4)] = columns[j].z;
  }
}

void Mat_Transpose(Matrix4& m) {
  for (int i = 0; i < 3; ++i) {
    // Starting right of the diagonal swaps each pair once; a full sweep would swap everything
    // back.
    for (int j = i + 1; j < 4; ++j)
      std::swap(m[At(i, j, 4)], m[At(j, i, 4)]);
  }
}

Matrix3 Linear_Part(const Matrix4& m) {
  Matrix3 linear{};
  for (int i = 0; i < 3; ++i) {
    // The strides differ: element (1, 0) moves from index 4 to index 3.
    for (int j = 0; j < 3; ++j)
      linear[At(i, j, 3)] = m[At(i, j, 4)];
  }
  return linear;
}

Vec3 Translation_Row(const Matrix4& m) {
  return {m[At(3, 0, 4)], m[At(3, 1, 4)], m[At(3, 2, 4)]};
}
