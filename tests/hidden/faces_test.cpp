// The face list: planes through three points, orientation towards the eye,
// extents, and which faces survive the culling.
#include "hidden/faces.h"

#include <cmath>
#include <vector>

#include "geometry/view.h"
#include "hidden/face_tests.h"
#include "tests/hidden/support.h"
#include "tests/support/random_scenes.h"

namespace {

struct PlaneCase {
  const char* name;
  Vec3 p1, p2, p3;
  Plane expected;
};

class MakePlaneTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(MakePlaneTest, NormalIsFirstMinusSecondCrossThirdMinusSecond) {
  const PlaneCase& c = GetParam();
  Plane plane;
  Make_Plane(plane, c.p1, c.p2, c.p3);
  EXPECT_EQ(plane, c.expected);
  // The value is the signed distance: zero at the three points.
  EXPECT_EQ(Plane_Value(plane, c.p1), 0);
  EXPECT_EQ(Plane_Value(plane, c.p3), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, MakePlaneTest,
    ::testing::Values(
        PlaneCase{"xyTriangle", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1, 0}},
        PlaneCase{"xyTriangleReversed", {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1, 0}},
        PlaneCase{"offsetFromSecondPoint", {0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, -1, 5}},
        PlaneCase{"constantX", {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {-1, 0, 0, 2}},
        PlaneCase{"unitNormalFromLongSides", {0, 0, 0}, {3, 0, 0}, {0, 4, 0}, {0, 0, -1, 0}},
        PlaneCase{"collinearGivesZero", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0, 0}},
        PlaneCase{"coincidentGivesZero", {4, 5, 6}, {4, 5, 6}, {4, 5, 6}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneValueTest, IsTheSignedDistanceSummedInOrder) {
  const Plane plane{0, 0.6, 0.8, -2};
  EXPECT_DOUBLE_EQ(Plane_Value(plane, {7, 0, 2.5}), 0);
  EXPECT_DOUBLE_EQ(Plane_Value(plane, {7, 0.6, 3.3}), 1);
  EXPECT_DOUBLE_EQ(Plane_Value(plane, {-3, -0.6, 1.7}), -1);
}

TEST(FaceExtentTest, CoversEveryCornerAndClearsMoved) {
  SceneObject obj;
  const Polygon& p = Add_Face(obj, {{3, -1, 7}, {-2, 4, 9}, {5, 0, 8}, {1, 6, 2}});
  FaceEntry f;
  f.polygon = &p;
  f.moved = true;
  Face_Extent(f);
  EXPECT_EQ(f.minX, -2);
  EXPECT_EQ(f.maxX, 5);
  EXPECT_EQ(f.minY, -1);
  EXPECT_EQ(f.maxY, 6);
  EXPECT_EQ(f.minZ, 2);
  EXPECT_EQ(f.maxZ, 9);
  EXPECT_FALSE(f.moved);
}

std::vector<const FaceEntry*> Entries(const FaceList& list) {
  std::vector<const FaceEntry*> entries;
  for (const FaceEntry* f = list.get(); f != nullptr; f = f->next.get())
    entries.push_back(f);
  return entries;
}

using CollectFacesTest = GraphicsTest;

struct OrientationCase {
  const char* name;
  std::vector<Vec3> corners;
  Plane plane;
  int side;
  bool edgeOn;
};

TEST_F(CollectFacesTest, OrientsEveryPlaneAwayFromTheEye) {
  Set_Viewpoint(0, 0, 10);
  const std::vector<OrientationCase> cases = {
      // The normal (p1 - p2) x (p3 - p2) points away from the eye: side 1.
      {"awayFromEye", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, -1, 0}, 1, false},
      // The other winding: the plane is reversed and side 2 is drawn.
      {"towardsEye", {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 0, -1, 0}, 2, false},
      // The eye lies in the plane x = 0.
      {"eyeInPlane", {{0, 0, 0}, {0, 1, 0}, {0, 0, -5}}, {1, 0, 0, 0}, 1, true},
      // Two corners: the plane through them and the eye.
      {"twoCorners", {{-1, 0, 0}, {1, 0, 0}}, {0, 1, 0, 0}, 1, true},
      // The first three corners are collinear: the fourth does not count.
      {"collinearStart", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 0, 0}, 1, true},
      {"coincident", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0, 0}, 1, true},
  };
  for (const OrientationCase& c : cases) {
    SceneObject obj;
    Add_Face(obj, c.corners);
    FaceList list;
    Collect_Faces(list, obj);
    ASSERT_NE(list, nullptr) << c.name;
    EXPECT_EQ(list->plane, c.plane) << c.name;
    EXPECT_EQ(list->side, c.side) << c.name;
    EXPECT_EQ(list->edgeOn, c.edgeOn) << c.name;
    EXPECT_FALSE(list->moved) << c.name;
  }
}

TEST_F(CollectFacesTest, SideMakesTheOutlineRunRoundTheInsideForEitherWinding) {
  // Faces_Overlap relies on it: with the side Collect_Faces chose, the inside
  // of a convex face lies on the inner side of every one of its edges.
  Random random(17);
  int checked = 0;
  for (int i = 0; i < 200; ++i) {
    std::vector<Vec3> corners = Random_Convex_Face(random);
    if (i % 2 == 1) std::reverse(corners.begin(), corners.end());
    SceneObject obj;
    Add_Face(obj, corners);
    FaceList list;
    Collect_Faces(list, obj);
    if (list == nullptr) continue;
    ++checked;
    const Polygon& p = *list->polygon;
    Vec3 centre{};
    for (const Vertex* v : p.corners) {
      centre.x += v->projected.x / static_cast<Real>(p.count());
      centre.y += v->projected.y / static_cast<Real>(p.count());
    }
    EXPECT_LE(Plane_Value(list->plane, View().Eye_Pos), 0);
    for (std::size_t k = 0; k < p.count(); ++k) {
      const Vec3& a = p.corners[k]->projected;
      const Vec3& b = p.corners[(k + 1) % p.count()]->projected;
      const Vec3& r = list->side == 1 ? a : b;
      const Vec3& s = list->side == 1 ? b : a;
      EXPECT_GE((centre.x - r.x) * (s.y - r.y) - (centre.y - r.y) * (s.x - r.x), 0)
          << "face " << i << " edge " << k;
    }
  }
  EXPECT_GT(checked, 150);
}

// A unit square at depth 30 (z = 0) reaching from the view axis towards one
// side: to the left, right, top or bottom of the point where the axis meets
// the screen.
struct CullCase {
  const char* name;
  Real x0, x1, y0, y1;  // world
  int centreX, centreY;
  bool kept;
};

TEST_F(CollectFacesTest, CullsAgainstTheViewportsOwnFrame) {
  // The viewport is 640 x 460 below the strip: projected coordinates run
  // 0..639 across and 0..459 down it, whatever its place on the screen.
  const std::vector<CullCase> cases = {
      {"touchesLeft", -1, 0, -0.5, 0.5, 0, 230, true},
      {"beyondLeft", -1, 0, -0.5, 0.5, -1, 230, false},
      {"touchesRight", 0, 1, -0.5, 0.5, 639, 230, true},
      {"beyondRight", 0, 1, -0.5, 0.5, 640, 230, false},
      {"touchesTop", -0.5, 0.5, 0, 1, 319, 0, true},
      {"beyondTop", -0.5, 0.5, 0, 1, 319, -1, false},
      // In the top rows of the viewport, above the strip's height: drawn.
      {"inTopRows", -0.5, 0.5, 0, 1, 319, 10, true},
      {"touchesBottom", -0.5, 0.5, -1, 0, 319, 459, true},
      // Below the viewport, though still on the screen.
      {"beyondBottom", -0.5, 0.5, -1, 0, 319, 460, false},
  };
  for (const CullCase& c : cases) {
    Set_Centre(c.centreX, c.centreY);
    SceneObject obj;
    Add_Face(obj, {{c.x0, c.y0, 0}, {c.x1, c.y0, 0}, {c.x1, c.y1, 0}, {c.x0, c.y1, 0}});
    FaceList list;
    Collect_Faces(list, obj);
    EXPECT_EQ(list != nullptr, c.kept) << c.name;
  }
}

TEST_F(CollectFacesTest, KeepsAFaceThatReachesDepthOne) {
  // The eye is at z = 30: z = 29 is depth 1.0.
  struct DepthCase {
    const char* name;
    std::vector<Vec3> corners;
    bool kept;
  };
  const std::vector<DepthCase> cases = {
      {"allNearer", {{0, 0, 29.5}, {1, 0, 29.1}, {0, 1, 29.9}}, false},
      {"oneAtDepthOne", {{0, 0, 29}, {1, 0, 29.5}, {0, 1, 29.5}}, true},
      {"behindTheEye", {{0, 0, 31}, {1, 0, 35}, {0, 1, 40}}, false},
  };
  for (const DepthCase& c : cases) {
    SceneObject obj;
    Add_Face(obj, c.corners);
    FaceList list;
    Collect_Faces(list, obj);
    EXPECT_EQ(list != nullptr, c.kept) << c.name;
  }
}

TEST_F(CollectFacesTest, ProjectsEveryVertexAndListsFacesNewestFirstAfterTheList) {
  SceneObject obj;
  const Polygon& culled = Add_Face(obj, {{0, 0, 29.5}, {1, 0, 29.5}, {0, 1, 29.5}});
  const Polygon& first = Add_Face(obj, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const Polygon& second = Add_Face(obj, {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}});
  // A face already on the list from another object stays behind them.
  SceneObject other;
  const Polygon& earlier = Add_Face(other, {{2, 2, 0}, {3, 2, 0}, {2, 3, 0}});
  FaceList list;
  Collect_Faces(list, other);
  Collect_Faces(list, obj);
  const std::vector<const FaceEntry*> entries = Entries(list);
  ASSERT_EQ(entries.size(), 3u);
  // obj.polygons runs second, first, culled: the list is their reverse.
  EXPECT_EQ(entries[0]->polygon, &first);
  EXPECT_EQ(entries[1]->polygon, &second);
  EXPECT_EQ(entries[2]->polygon, &earlier);
  // The culled face's corners were projected too: (0, 0, 29.5) is 0.5 deep.
  EXPECT_EQ(culled.corners[0]->projected.z, 0.5);
  EXPECT_EQ(first.corners[0]->projected, (Vec3{319, 239, 30}));
}

}  // namespace
