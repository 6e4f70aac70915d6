// The row-vector matrix operations and the view basis.
#include "geometry/matrix.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr Real tolerance = 1e-12;

void Expect_Matrix_Near(const Matrix4& actual, const Matrix4& expected) {
  // The message turns the flat index into row and column: element 14 is (3, 2).
  for (std::size_t e = 0; e < actual.size(); ++e) {
    EXPECT_NEAR(actual[e], expected[e], tolerance) << "element (" << e / 4 << ", " << e % 4 << ")";
  }
}

// Points are row vectors, so the translation stands in the last row: (x, y, z, 1) times m adds t
// to the point.
Matrix4 With_Translation(const Vec3& t) {
  Matrix4 m = Identity4;
  m[12] = t.x;
  m[13] = t.y;
  m[14] = t.z;
  return m;
}

TEST(MatMult, RowTimesMatrixIsTheRowVectorConvention) {
  const std::array<Real, 3> row = {1, 2, 3};
  const std::array<Real, 9> a = {1, 2, 3,  //
                                 4, 5, 6,  //
                                 7, 8, 10};
  std::array<Real, 3> c{};
  // The first sum is 1*1 + 2*4 + 3*7 = 30. Taking the row as a column on the right of a would give
  // (14, 32, 53) instead, so the result tells the two conventions apart.
  Mat_Mult(row, a, c, 1, 3, 3);
  // x*a00 + y*a10 + z*a20 and so on: rows of a weighted by the point.
  EXPECT_EQ(c, (std::array<Real, 3>{30, 36, 45}));
}

TEST(MatMult, IdentityOnTheLeftGivesTheOtherFactor) {
  Matrix4 b{};
  // The entries run from -7 to 15.5 in steps of 1.5, all exact in binary, so the product can be
  // compared without a tolerance.
  for (std::size_t e = 0; e < b.size(); ++e)
    b[e] = static_cast<Real>(e) * 1.5 - 7;
  Matrix4 c{};
  Mat_Mult(Identity4, b, c, 4, 4, 4);
  EXPECT_EQ(c, b);
}

TEST(MatMult, ProductAppliesTheLeftFactorFirst) {
  const Matrix4 t = With_Translation({1, 2, 3});
  // A quarter turn about z: +x to +y.
  const Matrix4 r = {0,  1, 0, 0,  //
                     -1, 0, 0, 0,  //
                     0,  0, 1, 0,  //
                     0,  0, 0, 1};
  Matrix4 tr{};
  Mat_Mult(t, r, tr, 4, 4, 4);
  // (p + t) * R for p = (1, 0, 0): (2, 2, 3) turned is (-2, 2, 3); the
  // other order would give p * R + t = (1, 3, 3).
  const Vec3 p = Transform_Point({1, 0, 0}, Linear_Part(tr), Translation_Row(tr));
  EXPECT_EQ(p, (Vec3{-2, 2, 3}));
}

TEST(MatMult, EmptyInnerDimensionZeroesTheResultAndEmptyOuterOnesWriteNothing) {
  const std::array<Real, 4> a = {1, 2, 3, 4};
  std::array<Real, 4> c = {9, 9, 9, 9};
  // The three counts are rows, inner dimension and columns. With an inner dimension of 0 each of
  // the 2 x 2 elements is an empty sum, so the nines must be overwritten with zeros.
  Mat_Mult(a, a, c, 2, 0, 2);
  EXPECT_EQ(c, (std::array<Real, 4>{0, 0, 0, 0}));
  c = {9, 9, 9, 9};
  Mat_Mult(a, a, c, 0, 2, 2);
  // A negative count is taken as an empty one: no element is written and the nines stay.
  Mat_Mult(a, a, c, 2, 2, -1);
  EXPECT_EQ(c, (std::array<Real, 4>{9, 9, 9, 9}));
}

TEST(MatAdd, MayWriteIntoAnOperand) {
  std::array<Real, 3> a = {1, 2, 3};
  const std::array<Real, 3> b = {10, 20, 30};
  // The first operand is the destination as well, so an element must not be read again once its
  // sum is stored.
  Mat_Add(a, b, a, 1, 3);
  EXPECT_EQ(a, (std::array<Real, 3>{11, 22, 33}));
}

TEST(CrossProduct, Cases) {
  struct Case {
    Vec3 u, v, w;
  };
  // The last case has no zero to hide a wrong sign or index: (3*7 - 4*6, 4*5 - 2*7, 2*6 - 3*5) =
  // (-3, 6, -3).
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  // swapped operands: negated
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{2, 3, 4}, {5, 6, 7}, {-3, 6, -3}},
  };
  for (const Case& c : cases) {
    Vec3 w;
    Cross_Product(c.u, c.v, w);
    EXPECT_EQ(w, c.w) << c.u.x << " " << c.u.y << " " << c.u.z;
  }
}

TEST(VecLength, Cases) {
  EXPECT_EQ(Vec_Length({3, 4, 12}), 13);
  EXPECT_EQ(Vec_Length({0, 0, 0}), 0);
  EXPECT_EQ(Vec_Length({-3, 0, -4}), 5);
}

TEST(BasisMatrix, Cases) {
  struct Case {
    std::string name;
    Vec3 dir, up;
    Matrix4 expected;
  };
  // The columns are u = dir x up = (1, 0, 0), v = w x u = (0, -1, 0) and w = (0, 0, -1), the
  // direction itself.
  const Matrix4 startView = {1, 0,  0,  0,  //
                             0, -1, 0,  0,  //
                             0, 0,  -1, 0,  //
                             0, 0,  0,  1};
  const std::vector<Case> cases = {
      {"start view: the view's y points down", {0, 0, -1}, {0, 1, 0}, startView},
      {"lengths and the up's part along dir do not matter", {0, 0, -5}, {0, 3, 7}, startView},
      // u = dir x up = (0, 0, 1), v = w x u = (0, -1, 0), w = (1, 0, 0), as columns.
      {"looking along +x",
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1, 0,   //
        0, -1, 0, 0,  //
        1, 0, 0, 0,   //
        0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix4 m{};
    Basis_Matrix(c.dir, c.up, m);
    Expect_Matrix_Near(m, c.expected);
  }
}

TEST(MatTranspose, TwiceRestoresAndOnABasisGivesItsInverse) {
  Matrix4 b{};
  Basis_Matrix({1, 2, -3}, {0.5, 1, 0}, b);
  Matrix4 bt = b;
  Mat_Transpose(bt);
  // Element 1 is row 0, column 1 and must come from row 1, column 0; likewise (3, 2) comes from
  // (2, 3).
  EXPECT_EQ(bt[1], b[4]);
  EXPECT_EQ(bt[14], b[11]);
  Matrix4 twice = bt;
  Mat_Transpose(twice);
  EXPECT_EQ(twice, b);
  Matrix4 product{};
  Mat_Mult(b, bt, product, 4, 4, 4);
  // The basis columns are perpendicular and of length one, which makes the transpose the inverse,
  // but normalising them rounds, hence the tolerance.
  Expect_Matrix_Near(product, Identity4);
}

TEST(TransformPoint, LinearPartThenTranslationRow) {
  Matrix4 m = With_Translation({10, 20, 30});
  m[0] = 2;  // x doubled
  m[1] = 1;  // and added to y
  // x is 1*2 + 10 = 12, y is 1*1 + 2 + 20 = 23 and z is 3 + 30 = 33. Adding the translation before
  // the linear part would double the 10 as well.
  EXPECT_EQ(Transform_Point({1, 2, 3}, Linear_Part(m), Translation_Row(m)), (Vec3{12, 23, 33}));
}

}  // namespace
