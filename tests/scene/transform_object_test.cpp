// Moving and rotating a solid rewrites each of its vertices once.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "tests/support/rotation_cases.h"

namespace {

// Each test starts with an empty solid that is also the current object, so Add_Polygon puts its
// faces there.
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
    // The squares have eight corners but share (1, 0, 0) and (1, 1, 0), which leaves six vertices.
    // A transform applied face by face would change the shared two twice.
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
    // Exact comparison works because the coordinates and steps are small whole numbers. A shared
    // vertex moved twice would be off by a further (1, -1, 0).
    EXPECT_EQ(after[i], (Vec3{before[i].x + 1, before[i].y - 1, before[i].z}));
  }
}

TEST_F(TransformObjectTest, RotateCases) {
  for (const RotationCase& c : Rotation_Cases()) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = nullptr;
    // The new object becomes current, so the polygon goes into it and not into solid_.
    Create_Object(obj);
    Add_Polygon(std::array{c.point, Vec3{100, 100, 100}});
    Rotate_Object(*obj, c.angles, c.centre, c.shift);
    const Vec3& moved = std::next(obj->vertices.begin())->world;  // the first one added
    Expect_Vec_Near(moved, c.expected);
  }
}

TEST_F(TransformObjectTest, RotatingAboutOneOfItsOwnVerticesLeavesThatVertexInPlace) {
  Build_Two_Squares();
  Vertex& pivot = Solid().vertices.front();
  // A copy, since pivot refers to the vertex that the rotation rewrites. The distances before and
  // after are both measured from this fixed point.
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
  // Without this check, a rotation that did nothing would pass all the distance tests above.
  EXPECT_NE(Worlds(), worldsBefore) << "the others turned";
}

}  // namespace
