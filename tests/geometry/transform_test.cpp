// Rotations of points and the two ways of orienting the eye.
#include "geometry/transform.h"

#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "tests/support/rotation_cases.h"

namespace {

constexpr Real pi = std::numbers::pi;
constexpr Real halfPi = pi / 2;

// Angles are given as (x, y, z) whatever the order of turning. The translation row goes in too, so
// a stray translation would show up in the rotated point.
Vec3 Rotated(const Vec3& p, const Vec3& angles) {
  Matrix4 m{};
  Rotation_Matrix(angles, m);
  return Transform_Point(p, Linear_Part(m), Translation_Row(m));
}

TEST(RotationMatrix, AboutYThenXThenZ) {
  struct Case {
    std::string name;
    Vec3 angles, point, expected;
  };
  // Each of the last two cases turns about two axes so that the order shows. In "y before x" the
  // turn about y takes +x to -z, and the turn about x then takes -z to +y.
  const std::vector<Case> cases = {
      {"z turns +x to +y", {0, 0, halfPi}, {1, 0, 0}, {0, 1, 0}},
      {"y turns +z to +x", {0, halfPi, 0}, {0, 0, 1}, {1, 0, 0}},
      {"x turns +y to +z", {halfPi, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      // The other order, x first, would give (0, 0, -1).
      {"y before x", {halfPi, halfPi, 0}, {1, 0, 0}, {0, 1, 0}},
      // z first would give (0, 0, 1).
      {"x before z", {halfPi, 0, halfPi}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect_Vec_Near(Rotated(c.point, c.angles), c.expected);
  }
}

TEST(RotationMatrix, HasNoTranslation) {
  Matrix4 m{};
  // Three different angles, none a multiple of a quarter turn, fill the linear part with general
  // values; the last row and column must still be exactly those of the identity.
  Rotation_Matrix({0.3, -1.2, 2.5}, m);
  EXPECT_EQ(Translation_Row(m), (Vec3{0, 0, 0}));
  EXPECT_EQ(m[3], 0);
  EXPECT_EQ(m[7], 0);
  EXPECT_EQ(m[11], 0);
  EXPECT_EQ(m[15], 1);
}

TEST(ObjectRotation, TurnsAboutTheCentreThenShifts) {
  for (const RotationCase& c : Rotation_Cases()) {
    SCOPED_TRACE(c.name);
    Matrix3 linear{};
    Vec3 offset;
    // For a turn about the centre followed by the shift, offset has to come to centre - centre *
    // linear + shift, since Transform_Point applies the linear part about the origin.
    Object_Rotation(c.angles, c.centre, c.shift, linear, offset);
    Expect_Vec_Near(Transform_Point(c.point, linear, offset), c.expected);
  }
}

class EyeTest : public testing::Test {
 protected:
  // The view is state shared by the whole program, so what one test leaves behind would otherwise
  // reach the next.
  void SetUp() override { Reset_View(); }
};

struct Orientation {
  std::string name;
  Vec3 angles, dir, up;
};

TEST_F(EyeTest, SetViewAnglesTurnsTheInitialOrientation) {
  // The expected pairs are the start direction (0, 0, -1) and up (0, 1, 0) turned as
  // Rotation_Matrix turns points: about y, +z goes to +x, so -z goes to -x.
  const std::vector<Orientation> cases = {
      {"about y", {0, halfPi, 0}, {-1, 0, 0}, {0, 1, 0}},
      {"about x", {halfPi, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"about z", {0, 0, halfPi}, {0, 0, -1}, {-1, 0, 0}},
      {"none", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  for (const Orientation& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_View();
    Turn_View(0.4, 0.5, 0.6);  // absolute: whatever came before
    Set_View_Angles(c.angles.x, c.angles.y, c.angles.z);
    Expect_Vec_Near(View().View_Dir, c.dir);
    Expect_Vec_Near(View().View_Up, c.up);
    EXPECT_TRUE(View().View_Changed);
  }
}

TEST_F(EyeTest, TurnViewTurnsInTheEyesOwnFrame) {
  // y and z turn the other way round than in Set_View_Angles: the eye's y
  // points down the view and its z forward.
  const std::vector<Orientation> cases = {
      {"about y", {0, halfPi, 0}, {1, 0, 0}, {0, 1, 0}},
      {"about x", {halfPi, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"about z", {0, 0, halfPi}, {0, 0, -1}, {1, 0, 0}},
  };
  for (const Orientation& c : cases) {
    SCOPED_TRACE(c.name);
    // Turn_View adds to the current orientation, so without the reset each case would start where
    // the last one ended.
    Reset_View();
    Turn_View(c.angles.x, c.angles.y, c.angles.z);
    Expect_Vec_Near(View().View_Dir, c.dir);
    Expect_Vec_Near(View().View_Up, c.up);
  }
}

TEST_F(EyeTest, TurnsComposeFromTheCurrentOrientation) {
  // A quarter turn about the eye's y leaves it looking along +x; a quarter
  // turn about its x then tips the view up to +y, and up becomes -x.
  Turn_View(0, halfPi, 0);
  // The order matters: the turn about x first and then about y would end with direction (1, 0, 0)
  // and up (0, 0, 1).
  Turn_View(halfPi, 0, 0);
  Expect_Vec_Near(View().View_Dir, {0, 1, 0});
  Expect_Vec_Near(View().View_Up, {-1, 0, 0});
}

TEST_F(EyeTest, FullTurnsComeBackToTheStart) {
  struct Case {
    std::string name;
    int turns;
    Vec3 angles;
  };
  // Each case adds up to 2 pi: 4 * pi/2, or 20 * pi/10.
  const std::vector<Case> cases = {
      {"four quarter turns about y", 4, {0, halfPi, 0}},
      {"twenty tenths of pi about y", 20, {0, pi / 10, 0}},
      {"twenty tenths of pi about x", 20, {pi / 10, 0, 0}},
      {"twenty tenths of pi about z", 20, {0, 0, pi / 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_View();
    for (int i = 0; i < c.turns; ++i)
      Turn_View(c.angles.x, c.angles.y, c.angles.z);
    // The wider limit leaves room for the rounding that up to twenty successive turns pile up.
    Expect_Vec_Near(View().View_Dir, {0, 0, -1}, 1e-9);
    Expect_Vec_Near(View().View_Up, {0, 1, 0}, 1e-9);
  }
}

TEST_F(EyeTest, TurnByNothingNormalisesThePair) {
  // The direction shrinks from length 5 to 1. The up vector loses its 7 along the direction, and
  // the remaining (0, 3, 0) becomes (0, 1, 0).
  Set_View_Orientation({0, 0, -5}, {0, 3, 7});
  Turn_View(0, 0, 0);
  Expect_Vec_Near(View().View_Dir, {0, 0, -1});
  Expect_Vec_Near(View().View_Up, {0, 1, 0});
}

TEST_F(EyeTest, AnglesOfNothingRestoreTheStartExactlyAndTheEyeStays) {
  Set_Viewpoint(1, 2, 3);
  // Seven mixed turns leave a rounded orientation. The exact comparisons below hold only if
  // Set_View_Angles sets out from the initial orientation and does not turn the current one back.
  for (int i = 0; i < 7; ++i)
    Turn_View(0.3, -0.7, 1.1);
  Set_View_Angles(0, 0, 0);
  EXPECT_EQ(View().View_Dir, (Vec3{0, 0, -1}));
  EXPECT_EQ(View().View_Up, (Vec3{0, 1, 0}));
  EXPECT_EQ(View().Eye_Pos, (Vec3{1, 2, 3}));
}

}  // namespace
