// Moving and rotating a solid rewrites each of its vertices once.
#include <array>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

constexpr Real halfPi = std::numbers::pi / 2;

class TransformObjectTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Set_Modes(true, true);
    Create_Object(solid_);
  }
  SceneObject& Solid() { return *solid_; }

  // Two squares sharing a side: its two vertices are used by both.
  void Build_Two_Squares() {
    Add_Polygon(std::array<Vec3, 4>{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}});
    Add_Polygon(std::array<Vec3, 4>{{{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}});
  }

  std::vector<Vec3> Worlds() {
    std::vector<Vec3> worlds;
    for (const Vertex& v : Solid().vertices)
      worlds.push_back(v.world);
    return worlds;
  }

 private:
  SceneObject* solid_ = nullptr;
};

TEST_F(TransformObjectTest, MoveAddsTheStepToEveryVertexOnce) {
  Build_Two_Squares();
  const std::vector<Vec3> before = Worlds();
  Move_Object(Solid(), 0, 0, 0);
  EXPECT_EQ(Worlds(), before);
  Move_Object(Solid(), 1, -1, 0);
  const std::vector<Vec3> after = Worlds();
  ASSERT_EQ(after.size(), 6u);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i], (Vec3{before[i].x + 1, before[i].y - 1, before[i].z}));
  }
}

TEST_F(TransformObjectTest, RotateCases) {
  struct Case {
    std::string name;
    Vec3 angles, centre, shift, vertex, expected;
  };
  const std::vector<Case> cases = {
      {"about z through the origin", {0, 0, halfPi}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"about z through (1, 1, 0)", {0, 0, halfPi}, {1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {1, 2, 0}},
      {"about y", {0, halfPi, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {"about x", {halfPi, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"y before x", {halfPi, halfPi, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"a shift alone, whatever the centre",
       {0, 0, 0},
       {8, -3, 2},
       {1, 2, 3},
       {5, 6, 7},
       {6, 8, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Add_Polygon(std::array{c.vertex, Vec3{100, 100, 100}});
    Rotate_Object(*obj, c.angles, c.centre, c.shift);
    const Vec3& moved = std::next(obj->vertices.begin())->world;  // the first one added
    EXPECT_NEAR(moved.x, c.expected.x, 1e-12);
    EXPECT_NEAR(moved.y, c.expected.y, 1e-12);
    EXPECT_NEAR(moved.z, c.expected.z, 1e-12);
  }
}

TEST_F(TransformObjectTest, RotatingAboutOneOfItsOwnVerticesLeavesThatVertexInPlace) {
  Build_Two_Squares();
  Vertex& pivot = Solid().vertices.front();
  const Vec3 where = pivot.world;
  const auto distances = [&] {
    std::vector<Real> d;
    for (const Vertex& v : Solid().vertices) {
      d.push_back(Vec_Length({v.world.x - where.x, v.world.y - where.y, v.world.z - where.z}));
    }
    return d;
  };
  const std::vector<Real> before = distances();
  const std::vector<Vec3> worldsBefore = Worlds();
  // The centre is the pivot's own coordinates, which the rotation rewrites.
  Rotate_Object(Solid(), {0.3, 0.4, 0.5}, pivot.world, {0, 0, 0});
  EXPECT_NEAR(pivot.world.x, where.x, 1e-12);
  EXPECT_NEAR(pivot.world.y, where.y, 1e-12);
  EXPECT_NEAR(pivot.world.z, where.z, 1e-12);
  const std::vector<Real> after = distances();
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_NEAR(after[i], before[i], 1e-12);
  EXPECT_NE(Worlds(), worldsBefore) << "the others turned";
}

}  // namespace
