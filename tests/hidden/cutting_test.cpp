// Cutting faces at depth 1.0 and along a plane: the exact pieces, lists that
// grow for concave faces, and the store that owns what was created.
#include "hidden/cutting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/view.h"
#include "hidden/faces.h"
#include "scene/build.h"
#include "tests/hidden/support.h"

namespace {

using CuttingTest = GraphicsTest;

// Where a corner of a cut polygon comes from: one of the old corners (by
// index), or a new vertex at a world point.
struct Corner {
  int old = -1;
  Vec3 world{};
};

Corner Old(int index) {
  return {index, {}};
}
Corner New(Real x, Real y, Real z) {
  return {-1, {x, y, z}};
}

bool Owned_By(const CutStore& store, const Vertex* v) {
  for (const Vertex& created : store.newVertices) {
    if (&created == v) return true;
  }
  return false;
}

void Expect_Corners(const Polygon& cut, const Polygon& old, const CutStore& store,
                    const std::vector<Corner>& expected, const char* name) {
  ASSERT_EQ(cut.count(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Vertex* v = cut.corners[i];
    if (expected[i].old >= 0) {
      EXPECT_EQ(v, old.corners[static_cast<std::size_t>(expected[i].old)])
          << name << " corner " << i;
      continue;
    }
    ASSERT_TRUE(Owned_By(store, v)) << name << " corner " << i << " is not a new vertex";
    EXPECT_NEAR(v->world.x, expected[i].world.x, 1e-12) << name << " corner " << i;
    EXPECT_NEAR(v->world.y, expected[i].world.y, 1e-12) << name << " corner " << i;
    EXPECT_NEAR(v->world.z, expected[i].world.z, 1e-12) << name << " corner " << i;
    // A new vertex comes projected with the view in force.
    Vec3 projected = v->world;
    Project_Point(projected);
    EXPECT_EQ(v->projected, projected) << name << " corner " << i;
  }
}

struct NearCase {
  const char* name;
  std::vector<Vec3> corners;  // the eye is at z = 30: depth = 30 - z
  std::vector<Corner> expected;
};

TEST_F(CuttingTest, ClipNearKeepsThePartAtDepthOneOrMore) {
  const std::vector<NearCase> cases = {
      // Depths 0.5, 3, 3: two crossing points, then the far corners.
      {"triangle",
       {{0, 0, 29.5}, {1, 0, 27}, {0, 1, 27}},
       {New(0, 0.2, 29), New(0.2, 0, 29), Old(1), Old(2)}},
      // Depths 0.5, 0.5, 2, 2.
      {"quadrilateral",
       {{0, 0, 29.5}, {1, 0, 29.5}, {1, 1, 28}, {0, 1, 28}},
       {New(0, 1.0 / 3, 29), New(1, 1.0 / 3, 29), Old(2), Old(3)}},
      // Depth exactly 1.0 stays and makes no crossing point on its edges.
      {"cornerAtDepthOne",
       {{0, 0, 29}, {1, 0, 29.5}, {0, 1, 27}},
       {Old(0), New(0.8, 0.2, 29), Old(2)}},
      // Both edges of a 2-corner polygon are one segment: cut once.
      {"twoCorners", {{0, 0, 29.5}, {1, 0, 27}}, {New(0.2, 0, 29), Old(1)}},
      // Only the corner at depth 1.0 is left.
      {"oneCornerLeft", {{0, 0, 29}, {1, 0, 29.5}, {0, 1, 29.5}}, {Old(0)}},
      {"nothingToCut", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {Old(0), Old(1), Old(2)}},
  };
  for (const NearCase& c : cases) {
    SceneObject obj;
    Polygon& old = Add_Face(obj, c.corners, 3, 4);
    old.pattern1 = 5;
    old.pattern2 = 6;
    Project_Vertices(obj);
    const std::vector<Vertex*> oldCorners = old.corners;
    CutStore store;
    FaceEntry entry;
    entry.polygon = &old;
    Clip_Near(entry, store);
    const Polygon* face = entry.polygon;
    ASSERT_NE(face, &old) << c.name;
    Expect_Corners(*face, old, store, c.expected, c.name);
    EXPECT_EQ(old.corners, oldCorners) << c.name;
    EXPECT_EQ(face->colour1, 3);
    EXPECT_EQ(face->colour2, 4);
    EXPECT_EQ(face->pattern1, 5);
    EXPECT_EQ(face->pattern2, 6);
    EXPECT_EQ(&store.newPolygons.front(), face);
  }
}

struct SplitCase {
  const char* name;
  std::vector<Vec3> corners;  // the plane is z = 0: each corner's value is its z
  bool result;
  std::vector<Corner> kept;  // empty: the face stays whole
  std::vector<Corner> split;
};

TEST_F(CuttingTest, CheckSideSplitsAlongThePlane) {
  const std::vector<SplitCase> cases = {
      // Values +1, -1, -1.
      {"triangle",
       {{0, 0, 1}, {1, 0, -1}, {0, 1, -1}},
       true,
       {New(0, 0.5, 0), Old(0), New(0.5, 0, 0)},
       {New(0, 0.5, 0), New(0.5, 0, 0), Old(1), Old(2)}},
      // Values +1, 0, -1, 0: along the diagonal; the fourth corner is copied.
      {"squareOnItsDiagonal",
       {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}},
       true,
       {New(-1, 0, 0), Old(0), Old(1)},
       {Old(1), Old(2), Old(3)}},
      {"twoCorners", {{0, 0, -1}, {2, 0, 1}}, true, {New(1, 0, 0), Old(1)}, {New(1, 0, 0), Old(0)}},
      {"nothingBelow", {{0, 0, 1}, {1, 0, 0}, {0, 1, 2}}, false, {}, {}},
      {"nothingAbove", {{0, 0, 0}, {1, 0, 0}, {0, 1, -1}}, false, {}, {}},
  };
  for (const SplitCase& c : cases) {
    SceneObject obj;
    Polygon& old = Add_Face(obj, c.corners, 7, 8);
    Project_Vertices(obj);
    FaceEntry face;
    face.polygon = &old;
    face.plane = {0.6, 0, -0.8, 2};
    face.side = 2;
    face.edgeOn = true;
    face.moved = true;
    auto after = std::make_unique<FaceEntry>();
    FaceEntry* const follower = after.get();
    face.next = std::move(after);
    CutStore store;
    EXPECT_EQ(Check_Side({0, 0, 1, 0}, face, store), c.result) << c.name;
    EXPECT_FALSE(face.moved) << c.name;
    if (c.kept.empty()) {
      EXPECT_EQ(face.polygon, &old) << c.name;
      EXPECT_EQ(face.next.get(), follower) << c.name;
      continue;
    }
    Expect_Corners(*face.polygon, old, store, c.kept, c.name);
    ASSERT_NE(face.next.get(), follower) << c.name;
    const FaceEntry& piece = *face.next;
    Expect_Corners(*piece.polygon, old, store, c.split, c.name);
    // The piece lies in the split face's plane and is drawn like it, right
    // after it in the list.
    EXPECT_EQ(piece.plane, face.plane) << c.name;
    EXPECT_EQ(piece.side, 2) << c.name;
    EXPECT_TRUE(piece.edgeOn) << c.name;
    EXPECT_FALSE(piece.moved) << c.name;
    EXPECT_EQ(piece.next.get(), follower) << c.name;
    EXPECT_EQ(piece.polygon->colour1, 7);
    EXPECT_EQ(piece.polygon->colour2, 8);
    // Both extents follow the new corners: the kept piece lies at z >= 0,
    // depth 30 or less, the other at depth 30 or more.
    EXPECT_NEAR(face.maxZ, 30, 1e-12) << c.name;
    EXPECT_NEAR(piece.minZ, 30, 1e-12) << c.name;
  }
}

// A comb whose teeth cross z = 0 again and again: far more crossing points
// than a convex face can have.
std::vector<Vec3> Comb(int teeth) {
  std::vector<Vec3> corners;
  for (int k = 0; k < teeth; ++k) {
    corners.push_back({2.0 * k, 0, 1});
    corners.push_back({2.0 * k + 1, 0, -1});
  }
  corners.push_back({2.0 * teeth, 0, 1});
  corners.push_back({2.0 * teeth, 0, -5});
  corners.push_back({0, 0, -5});
  return corners;
}

TEST_F(CuttingTest, CrossingPointsRoundInTheirOwnOrderOfOperations) {
  // Both cuts put a crossing point on its edge, each in its own order of
  // operations: (cur - prev) * t + prev at depth 1.0, cur * t + (1 - t) *
  // prev along a plane. The edges are chosen so that the other order would
  // differ in the last bit.
  SceneObject obj;
  const Polygon& near = Add_Face(obj, {{0.9, 0, 27}, {0.5, 1, 27}, {0.2, 0, 29.5}});
  Project_Vertices(obj);  // depths 3, 3 and 0.5
  CutStore store;
  FaceEntry nearFace;
  nearFace.polygon = &near;
  Clip_Near(nearFace, store);
  const Polygon* clipped = nearFace.polygon;
  ASSERT_EQ(clipped->count(), 4U);
  const Real tNear = (0.5 - 1.0) / (0.5 - 3.0);
  const Real nearX = (0.9 - 0.2) * tNear + 0.2;
  ASSERT_NE(nearX, 0.9 * tNear + (1 - tNear) * 0.2);
  EXPECT_EQ(clipped->corners[0]->world.x, nearX);

  Polygon& split = Add_Face(obj, {{0.3, 0, 1}, {0.5, 1, -1}, {1.9, 0, -2}});
  FaceEntry face;
  face.polygon = &split;
  ASSERT_TRUE(Check_Side({0, 0, 1, 0}, face, store));
  const Real tSide = 2.0 / (1.0 + 2.0);
  const Real sideX = 0.3 * tSide + (1 - tSide) * 1.9;
  ASSERT_NE(sideX, (0.3 - 1.9) * tSide + 1.9);
  EXPECT_EQ(face.polygon->corners[0]->world.x, sideX);
}

TEST_F(CuttingTest, ConcaveFacesGetPiecesAsLongAsTheyNeed) {
  const std::vector<Vec3> corners = Comb(5);  // 13 corners, 12 crossings
  SceneObject obj;
  Polygon& old = Add_Face(obj, corners);
  Project_Vertices(obj);
  FaceEntry face;
  face.polygon = &old;
  CutStore store;
  ASSERT_TRUE(Check_Side({0, 0, 1, 0}, face, store));
  ASSERT_NE(face.next, nullptr);
  const Polygon& positive = *face.polygon;
  const Polygon& rest = *face.next->polygon;
  // 6 corners above and 12 crossing points; 7 below and the 12 again: both
  // more than the count + 1 that a convex face would need.
  EXPECT_EQ(positive.count(), 18u);
  EXPECT_EQ(rest.count(), 19u);
  for (const Vertex* v : positive.corners)
    EXPECT_GE(v->world.z, -1e-12);
  for (const Vertex* v : rest.corners)
    EXPECT_LE(v->world.z, 1e-12);

  // The same comb across depth 1.0 (z = 29 for the eye at z = 30), its teeth
  // reaching beyond: the 6 far corners and the 12 crossing points stay.
  SceneObject near;
  std::vector<Vec3> shifted = corners;
  for (Vec3& c : shifted)
    c.z = 29 - c.z;
  Polygon& nearComb = Add_Face(near, shifted);
  Project_Vertices(near);
  FaceEntry nearFace;
  nearFace.polygon = &nearComb;
  Clip_Near(nearFace, store);
  const Polygon* clipped = nearFace.polygon;
  EXPECT_EQ(clipped->count(), 18u);
  for (const Vertex* v : clipped->corners)
    EXPECT_GE(v->projected.z, 1.0 - 1e-12);
}

TEST_F(CuttingTest, FreeCreatedReleasesEverythingAndLeavesTheObjectAlone) {
  SceneObject obj;
  Polygon& old = Add_Face(obj, {{0, 0, 29.5}, {1, 0, 27}, {0, 1, 27}});
  Project_Vertices(obj);
  const std::vector<Vertex*> corners = old.corners;
  std::vector<Vec3> worlds;
  worlds.reserve(corners.size());
  for (const Vertex* v : corners)
    worlds.push_back(v->world);
  CutStore store;
  FaceEntry face;
  face.polygon = &old;
  Clip_Near(face, store);
  Face_Extent(face);
  ASSERT_TRUE(Check_Side({1, 0, 0, -0.1}, face, store));
  EXPECT_FALSE(store.newVertices.empty());
  EXPECT_FALSE(store.newPolygons.empty());
  Free_Created(store);
  EXPECT_TRUE(store.newVertices.empty());
  EXPECT_TRUE(store.newPolygons.empty());
  EXPECT_EQ(old.corners, corners);
  for (std::size_t i = 0; i < corners.size(); ++i)
    EXPECT_EQ(corners[i]->world, worlds[i]);
}

// The distance of p from the segment a-b (world).
Real Distance_To_Segment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
  const Vec3 ap{p.x - a.x, p.y - a.y, p.z - a.z};
  const Real length2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  const Real t = std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / length2, 0.0, 1.0);
  return std::hypot(ap.x - t * ab.x, ap.y - t * ab.y, ap.z - t * ab.z);
}

// Every side of a piece lies along the store edge it names; one that names
// none lies in the cutting plane (value gives a point's distance from it),
// and one along an old side but not in the plane names that side's edge.
void Expect_Sides(const FaceEntry& piece, const SceneObject& obj, Real (*value)(const Vec3&),
                  const char* name) {
  const Polygon& p = *piece.polygon;
  ASSERT_NE(piece.sides, nullptr) << name;
  for (std::size_t k = 0; k < p.count(); ++k) {
    const Vec3& from = p.corners[(k + p.count() - 1) % p.count()]->world;
    const Vec3& to = p.corners[k]->world;
    const Edge* along = nullptr;
    for (const Edge& e : obj.edges) {
      if (Distance_To_Segment(from, e.end1->world, e.end2->world) < 1e-9 &&
          Distance_To_Segment(to, e.end1->world, e.end2->world) < 1e-9)
        along = &e;
    }
    const bool inPlane = std::fabs(value(from)) < 1e-9 && std::fabs(value(to)) < 1e-9;
    if (piece.sides[k] == nullptr) {
      EXPECT_TRUE(inPlane) << name << " side " << k << " has no edge and is no cut";
    } else {
      EXPECT_EQ(piece.sides[k], along) << name << " side " << k;
    }
    if (!inPlane) {
      EXPECT_NE(piece.sides[k], nullptr) << name << " side " << k;
    }
  }
}

TEST_F(CuttingTest, EveryPieceSideKeepsItsStoreEdgeAndACutMakesSidesWithout) {
  struct SidesCase {
    const char* name;
    std::vector<Vec3> corners;  // the eye at z = 30; the split plane z = 0
  };
  std::vector<Vec3> comb = Comb(5);
  const std::vector<SidesCase> cases = {
      {"triangle", {{0, 0, 1}, {1, 0, -1}, {0, 1, -1}}},
      {"cornerInThePlane", {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0.5}}},
      {"comb", comb},
  };
  for (const SidesCase& c : cases) {
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Add_Polygon(c.corners);
    Use_Default_Object();
    Project_Vertices(*obj);
    CutStore store;
    FaceEntry face;
    face.polygon = &obj->polygons.front();
    face.sides = Sides_Of(*obj, obj->polygons.front());
    ASSERT_TRUE(Check_Side({0, 0, 1, 0}, face, store)) << c.name;
    const auto z = [](const Vec3& p) { return p.z; };
    Expect_Sides(face, *obj, z, c.name);
    Expect_Sides(*face.next, *obj, z, c.name);
    // The kept piece cut again, at depth 1.0 (z = 29 in the shifted copy).
    SceneObject* near = nullptr;
    Create_Object(near);
    std::vector<Vec3> shifted = c.corners;
    for (Vec3& p : shifted)
      p.z += 29;
    Add_Polygon(shifted);
    Use_Default_Object();
    Project_Vertices(*near);
    FaceEntry nearFace;
    nearFace.polygon = &near->polygons.front();
    nearFace.sides = Sides_Of(*near, near->polygons.front());
    Clip_Near(nearFace, store);
    Expect_Sides(
        nearFace, *near, [](const Vec3& p) { return p.z - 29; }, c.name);
    FaceEntry split;
    split.polygon = nearFace.polygon;
    split.sides = nearFace.sides;
    ASSERT_TRUE(Check_Side({1, 0, 0, -0.25}, split, store)) << c.name;
    Expect_Sides(
        split, *near,
        [](const Vec3& p) { return std::min(std::fabs(p.z - 29), std::fabs(p.x - 0.25)); }, c.name);
  }
}

}  // namespace
