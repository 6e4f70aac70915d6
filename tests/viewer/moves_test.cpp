// Moving and rotating the selection with the arrow and page keys.
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "scene/store.h"
#include "viewer/key_loop.h"
#include "viewer/object_table.h"
#include "viewer_run.h"

namespace {

const Real sinStep = std::sin(std::numbers::pi / 10);  // 0.30902
const Real cosStep = std::cos(std::numbers::pi / 10);  // 0.95106

std::vector<Vec3> World_Of(const SceneObject& solid) {
  std::vector<Vec3> points;
  for (const Vertex& v : solid.vertices)
    points.push_back(v.world);
  return points;
}

void Expect_Near(const Vec3& actual, const Vec3& expected, Real tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 Unit(const Vec3& v) {
  const Real length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

// The pyramid's vertices, newest first: apex, C4, C3, C2, C1.
constexpr std::size_t apexIndex = 0;
constexpr std::size_t c2Index = 3;

class Moves : public ViewerTest {
 protected:
  std::vector<Vec3> Pyramid_After(const std::string& keys) {
    Run(keys);
    return World_Of(*Object_Table()[3].solid);
  }
};

TEST_F(Moves, PyramidVerticesAreListedNewestFirst) {
  const std::vector<Vec3> start = Pyramid_After("");
  ASSERT_EQ(start.size(), 5u);
  EXPECT_EQ(start[apexIndex], (Vec3{-15, 0, 0}));
  EXPECT_EQ(start[c2Index], (Vec3{-11.5, -7, 3.5}));
}

class TwentyTurns : public Moves, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwentyTurns, BringTheSolidBackToItsStart) {
  const std::vector<Vec3> start = Pyramid_After("");
  const std::vector<Vec3> turned = Pyramid_After(std::string("r 3 ") + GetParam() + "*20");
  ASSERT_EQ(turned.size(), start.size());
  for (std::size_t i = 0; i < start.size(); ++i)
    Expect_Near(turned[i], start[i]);
  EXPECT_EQ(Object_Table()[3].position, (Vec3{-15, -7, 0}));
}

INSTANTIATE_TEST_SUITE_P(Viewer, TwentyTurns,
                         ::testing::Values("<Up>", "<Down>", "<Left>", "<Right>"));

struct TurnCase {
  const char* key;
  Vec3 c2;  // where C2, at (3.5, 0, 3.5) from the pyramid's position, goes
};

// One step of Pi / 10 about the pyramid's position (-15, -7, 0): the side
// facing the eye turns the way the arrow points (Up: about x, the front
// going up; Right: about y, the front going right).
const TurnCase turnCases[] = {
    {"<Up>", {-11.5, -7 + 3.5 * sinStep, 3.5 * cosStep}},
    {"<Down>", {-11.5, -7 - 3.5 * sinStep, 3.5 * cosStep}},
    {"<Right>", {-15 + 3.5 * cosStep + 3.5 * sinStep, -7, 3.5 * cosStep - 3.5 * sinStep}},
    {"<Left>", {-15 + 3.5 * cosStep - 3.5 * sinStep, -7, 3.5 * cosStep + 3.5 * sinStep}},
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.key;
}

class OneTurn : public Moves, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(OneTurn, TurnsTheFrontTheWayOfTheArrow) {
  const std::vector<Vec3> turned = Pyramid_After(std::string("r 3 ") + GetParam().key);
  Expect_Near(turned[c2Index], GetParam().c2);
}

INSTANTIATE_TEST_SUITE_P(Viewer, OneTurn, ::testing::ValuesIn(turnCases));

// Five steps right, then five turns up (-Pi / 2 about x) about the moved
// position (-10, -7, 0): the apex, 7 above it, goes 7 away from the eye.
TEST_F(Moves, MovedSolidTurnsAboutItsNewPosition) {
  const std::vector<Vec3> turned = Pyramid_After("3 <Right>*5 r <Up>*5");
  EXPECT_EQ(Object_Table()[3].position, (Vec3{-10, -7, 0}));
  Expect_Near(turned[apexIndex], {-10, -7, -7});
}

struct MoveCase {
  const char* keys;
  int entry;
  Vec3 position;  // of the entry afterwards; for the viewpoint also the eye
};

// One world unit per key along the world axes; the page keys move along z
// in both modes, Page Up by -1.
const MoveCase moveCases[] = {
    {"3 <Up>", 3, {-15, -6, 0}},      {"3 <Down>", 3, {-15, -8, 0}},
    {"3 <Left>", 3, {-16, -7, 0}},    {"3 <Right>", 3, {-14, -7, 0}},
    {"3 <PgUp>", 3, {-15, -7, -1}},   {"3 <PgDn>", 3, {-15, -7, 1}},
    {"r 3 <PgUp>", 3, {-15, -7, -1}}, {"r 3 <PgDn>*2", 3, {-15, -7, 2}},
    {"<Up>", 0, {0, 1, 30}},          {"<Left>*2", 0, {-2, 0, 30}},
    {"<PgUp>", 0, {0, 0, 29}},        {"<PgDn>", 0, {0, 0, 31}},
    {"r <PgUp>", 0, {0, 0, 29}},      {"r <PgDn>", 0, {0, 0, 31}},
    {"<PgUp>*30", 0, {0, 0, 0}},      {"2 <Right> 4 <Down> v <Up>", 0, {0, 1, 30}},
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << '"' << c.keys << '"';
}

class MoveKeys : public ViewerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveKeys, MoveTheEntryAndWhatItStandsFor) {
  const MoveCase& c = GetParam();
  const std::vector<Vec3> start = [this] {
    Run("");
    return World_Of(*Object_Table()[3].solid);
  }();
  Run(c.keys);
  const ObjectSlot& slot = Object_Table()[static_cast<std::size_t>(c.entry)];
  EXPECT_EQ(slot.position, c.position);
  if (c.entry == 0) {
    EXPECT_EQ(View().Eye_Pos, c.position);
    // Moving the eye does not turn it.
    EXPECT_EQ(Unit(View().View_Dir), (Vec3{0, 0, -1}));
  } else {
    // Every vertex moves by as much as the position.
    const std::vector<Vec3> moved = World_Of(*slot.solid);
    const Vec3 d = {c.position.x + 15, c.position.y + 7, c.position.z};
    for (std::size_t i = 0; i < moved.size(); ++i)
      EXPECT_EQ(moved[i], (Vec3{start[i].x + d.x, start[i].y + d.y, start[i].z + d.z})) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Viewer, MoveKeys, ::testing::ValuesIn(moveCases));

struct LookCase {
  const char* keys;
  Vec3 viewDir;  // unit
};

// Turning the viewpoint turns the view the way of the arrow, in the eye's
// own frame: after a quarter turn right, Up still looks up.
const LookCase lookCases[] = {
    {"r <Right>", {sinStep, 0, -cosStep}},       {"r <Left>", {-sinStep, 0, -cosStep}},
    {"r <Up>", {0, sinStep, -cosStep}},          {"r <Down>", {0, -sinStep, -cosStep}},
    {"r <Right>*5 <Up>", {cosStep, sinStep, 0}}, {"r <Right>*20", {0, 0, -1}},
};

void PrintTo(const LookCase& c, std::ostream* os) {
  *os << '"' << c.keys << '"';
}

class LookKeys : public ViewerTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookKeys, TurnTheViewAndLeaveTheEyeWhereItIs) {
  Run(GetParam().keys);
  Expect_Near(Unit(View().View_Dir), GetParam().viewDir);
  EXPECT_EQ(View().Eye_Pos, (Vec3{0, 0, 30}));
  EXPECT_EQ(Object_Table()[0].position, (Vec3{0, 0, 30}));
}

INSTANTIATE_TEST_SUITE_P(Viewer, LookKeys, ::testing::ValuesIn(lookCases));

// "C" puts the eye, its direction and every solid back and selects the
// viewpoint; the mode stays.
TEST_F(Moves, ClearPutsEverythingBack) {
  Run("");
  const std::vector<Vec3> start = World_Of(*Object_Table()[3].solid);
  Run("<Up> <PgUp> r <Right> <Up> 3 <Left> <PgDn> c");
  EXPECT_EQ(View().Eye_Pos, (Vec3{0, 0, 30}));
  Expect_Near(Unit(View().View_Dir), {0, 0, -1}, 0);
  Expect_Near(Unit(View().View_Up), {0, 1, 0}, 0);
  EXPECT_EQ(Object_Table()[0].position, (Vec3{0, 0, 30}));
  EXPECT_EQ(Object_Table()[3].position, (Vec3{-15, -7, 0}));
  EXPECT_EQ(World_Of(*Object_Table()[3].solid), start);
  EXPECT_EQ(Viewer_State().Current, 0);
  EXPECT_TRUE(Viewer_State().Rotate_Mode);
}

}  // namespace
