// Building solids polygon by polygon: sharing of vertices and edges, the
// corner rules, the lookup chains, and the drawing while building.
#include "scene/build.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

// Holds one new solid per test. Add_Polygon takes no object: it adds to the one created last, so
// the order of Create_Object and Add_Polygon decides where a polygon goes.
class BuildTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Create_Object(solid_);
  }
  SceneObject& Solid() { return *solid_; }

 private:
  SceneObject* solid_ = nullptr;
};

// Builds without drawing, so that counts alone are looked at.
class QuietBuildTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    Set_Modes(true, true);
  }
};

constexpr Vec3 p00{0, 0, 0};
constexpr Vec3 p10{1, 0, 0};
constexpr Vec3 p11{1, 1, 0};
constexpr Vec3 p01{0, 1, 0};
constexpr Vec3 p20{2, 0, 0};
constexpr Vec3 p21{2, 1, 0};

// Compares addresses, not coordinates: an edge counts when it is tied to these very vertices, in
// either direction.
bool Joins(const Edge& e, const Vertex& a, const Vertex& b) {
  return (e.end1 == &a && e.end2 == &b) || (e.end1 == &b && e.end2 == &a);
}

TEST_F(QuietBuildTest, CornerRules) {
  struct Case {
    std::string name;
    std::vector<Vec3> points;
    std::size_t polygons, corners, vertices, edges;
  };
  // With four points the sides are 4-1, 1-2, 2-3 and 3-4. If the last point repeats the first, it
  // finds the first's vertex again and side 4-1 joins that vertex to itself: 4 corners, 3
  // vertices, 4 edges. With two points both sides join the same pair, so there is one edge.
  const std::vector<Case> cases = {
      {"a square", {p00, p10, p11, p01}, 1, 4, 4, 4},
      {"a repeat in a row is dropped", {p00, p00, p10, p11}, 1, 3, 3, 3},
      {"repeats at the end are dropped", {p00, p10, p11, p11, p11}, 1, 3, 3, 3},
      {"last equal to first stays: a self-edge closes it", {p00, p10, p11, p00}, 1, 4, 3, 4},
      {"two points: one edge", {p00, p10}, 1, 2, 2, 1},
      {"three equal points: a vertex, no polygon", {p11, p11, p11}, 0, 0, 1, 0},
      {"one point: nothing", {p11}, 0, 0, 0, 0},
      {"no point: nothing", {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Add_Polygon(c.points);
    EXPECT_EQ(Length(obj->polygons), c.polygons);
    // front() needs a non-empty list, so the corner count is left out where no polygon is
    // expected.
    if (c.polygons == 1) {
      EXPECT_EQ(obj->polygons.front().count(), c.corners);
    }
    EXPECT_EQ(Length(obj->vertices), c.vertices);
    EXPECT_EQ(Length(obj->edges), c.edges);
  }
}

TEST_F(QuietBuildTest, ASquareKeepsItsCornersInOrderAndClosesFirst) {
  const Vec3 square[] = {p00, p10, p11, p01};
  Add_Polygon(square);
  const Polygon& polygon = Solid().polygons.front();
  ASSERT_EQ(polygon.count(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(polygon.corners[i]->world, square[i]);
  // The edge list runs newest first: the oldest edge is the closing side,
  // from corner 4 to corner 1.
  std::vector<const Edge*> edges;
  for (const Edge& e : Solid().edges)
    edges.push_back(&e);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges.back()->end1, polygon.corners[3]);
  EXPECT_EQ(edges.back()->end2, polygon.corners[0]);
  // The sides were made in the order 4-1, 1-2, 2-3, 3-4, so the newest runs from corner 3 to
  // corner 4.
  EXPECT_EQ(edges.front()->end1, polygon.corners[2]);
  EXPECT_EQ(edges.front()->end2, polygon.corners[3]);
}

TEST_F(QuietBuildTest, NeighbouringSquaresShareASideAndItTakesTheLaterColour) {
  // The arguments are the first pattern and colour, then the second pattern and colour.
  Set_Face_Style(1, 4, 2, 5);
  Add_Polygon(std::array{p00, p10, p11, p01});
  Set_Face_Style(3, 9, 6, 10);
  Add_Polygon(std::array{p10, p20, p21, p11});
  // Two squares have 8 corners and 8 sides; sharing takes away two vertices and one edge, which
  // leaves 6 and 7.
  EXPECT_EQ(Length(Solid().vertices), 6u);
  EXPECT_EQ(Length(Solid().edges), 7u);

  const Polygon& later = Solid().polygons.front();
  const Polygon& earlier = *std::next(Solid().polygons.begin());
  EXPECT_EQ(earlier.colour1, 4);
  EXPECT_EQ(earlier.colour2, 5);
  EXPECT_EQ(earlier.pattern1, 1);
  EXPECT_EQ(earlier.pattern2, 2);
  EXPECT_EQ(later.colour1, 9);
  const Vertex& a = *later.corners[0];  // (1, 0, 0), found again
  const Vertex& b = *later.corners[3];  // (1, 1, 0), found again
  EXPECT_EQ(a.colour, 9);
  EXPECT_EQ(b.colour, 9);
  const Vertex& onlyEarlier = *earlier.corners[0];
  EXPECT_EQ(onlyEarlier.colour, 4);
  // The first square runs along this side from a to b, the second from b to a, so the search for
  // an existing edge has to match both directions.
  int shared = 0;
  for (const Edge& e : Solid().edges) {
    if (Joins(e, a, b)) {
      ++shared;
      EXPECT_EQ(e.colour, 9);
    }
  }
  EXPECT_EQ(shared, 1);
}

TEST_F(QuietBuildTest, RingsHoldEveryEdgeOfAVertexOnceAndPairsHaveOneEdge) {
  // A cube: 8 corners, 12 edges, 3 at every corner; one face closes on
  // itself to put a self-edge in a ring as well.
  const Vec3 c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& face : faces) {
    Add_Polygon(std::array{c[face[0]], c[face[1]], c[face[2]], c[face[3]]});
  }
  // Closing side 0-0 is the self-edge; 0-6 and then 6-0 are one edge, so this polygon adds two.
  Add_Polygon(std::array{c[0], c[6], c[0]});
  EXPECT_EQ(Length(Solid().vertices), 8u);
  EXPECT_EQ(Length(Solid().edges), 14u);  // the cube's 12, 0-6 and 0-0

  std::set<std::pair<const Vertex*, const Vertex*>> pairs;
  for (const Edge& e : Solid().edges) {
    const auto key = std::minmax(e.end1, e.end2);
    EXPECT_TRUE(pairs.insert(key).second) << "two edges join one pair";
    // A self-edge has the same vertex at both ends and must still be in that vertex's ring just
    // once.
    for (const Vertex* end : {e.end1, e.end2}) {
      const std::vector<const Edge*> ring = Ring_Of(*end);
      EXPECT_EQ(std::count(ring.begin(), ring.end(), &e), 1);
    }
  }
  for (const Vertex& v : Solid().vertices) {
    // Corner 0 has 3 cube edges, the diagonal and the self-edge; corner 6 has 3 and the diagonal.
    const std::size_t expected = v.world == c[0] ? 5u : v.world == c[6] ? 4u : 3u;
    EXPECT_EQ(Ring_Of(v).size(), expected);
  }
}

TEST_F(QuietBuildTest, EveryVertexHasOneLookupNodeInItsChain) {
  for (int i = 0; i < 12; ++i) {
    const Real a = i * 0.5;
    Add_Triangle({a, 0, 0}, {a, 1, -a}, {0, a, 2});
  }
  std::size_t nodes = 0;
  for (int chain = 1; chain <= lookupChains; ++chain) {
    // Chain numbers run from 1, the array from 0. A node in another chain than its point's hash
    // would be missed by a search, and the vertex would be made twice.
    for (const LookupNode& node : Solid().lookup[static_cast<std::size_t>(chain - 1)]) {
      EXPECT_EQ(Point_Hash(node.vertex->world), chain);
      ++nodes;
    }
  }
  EXPECT_EQ(nodes, Length(Solid().vertices));
}

TEST(PointHash, StaysInRangeAndTreatsBothZerosAlike) {
  constexpr Real big = std::numeric_limits<Real>::max();
  constexpr Real tiny = std::numeric_limits<Real>::denorm_min();
  const std::vector<Vec3> points = {
      {0, 0, 0},
      {-1, -2, -3},
      {big, -big, big},
      {tiny, -tiny, 0},
      {1e-300, 0, 0},
      {123456.789, 5, 6},
      {std::numeric_limits<Real>::infinity(), 0, 0},
  };
  for (const Vec3& p : points) {
    const int chain = Point_Hash(p);
    EXPECT_GE(chain, 1);
    EXPECT_LE(chain, lookupChains);
  }
  // 0.0 and -0.0 compare equal but differ in their bits. If they hashed differently, equal points
  // could lie in different chains and be taken for two vertices.
  EXPECT_EQ(Point_Hash({0.0, -0.0, 0.0}), Point_Hash({0.0, 0.0, 0.0}));
  EXPECT_EQ(Point_Hash({-0.0, -0.0, -0.0}), Point_Hash({0.0, 0.0, 0.0}));
  EXPECT_EQ(Point_Hash({3.5, -0.0, 1.0}), Point_Hash({3.5, 0.0, 1.0}));
}

TEST(PointHash, SpreadsAGridOverAllChains) {
  std::array<int, lookupChains> perChain{};
  int points = 0;
  for (int x = -5; x <= 5; ++x) {
    for (int y = -5; y <= 5; ++y) {
      for (int z = 0; z < 10; ++z) {
        ++perChain[static_cast<std::size_t>(Point_Hash({x * 0.25, y * 1.0, z * 10.0}) - 1)];
        ++points;
      }
    }
  }
  // The grid has 11 x 11 x 10 = 1210 points; with a mean of 40 a chain may hold 21 to 79.
  const int mean = points / lookupChains;  // about 40
  for (int count : perChain) {
    EXPECT_GT(count, mean / 2);
    EXPECT_LT(count, mean * 2);
  }
}

TEST_F(QuietBuildTest, NegativeZeroFindsTheVertexAtZero) {
  Add_Polygon(std::array{Vec3{0, 0, 0}, Vec3{1, -0.0, 0}, Vec3{0, 1, 0}});
  Add_Polygon(std::array{Vec3{-0.0, -0.0, -0.0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}});
  // The first triangle makes three vertices; the second finds two of them despite the signs of
  // zero and adds (0, 0, 1).
  EXPECT_EQ(Length(Solid().vertices), 4u);
}

TEST_F(QuietBuildTest, PolygonsOfUpTo255PointsAreTakenAndMoreAreACallersError) {
  std::vector<Vec3> points(255);
  // x grows with every point, so no neighbours are equal and none is dropped as a repeat.
  for (std::size_t i = 0; i < points.size(); ++i)
    points[i] = {i * 1.0, (i % 2) * 1.0, 0};
  Add_Polygon(points);
  EXPECT_EQ(Solid().polygons.front().count(), 255u);
  points.push_back({-1, -1, -1});
  // EXPECT_DEBUG_DEATH expects the stop where NDEBUG is not defined; elsewhere it runs the call
  // and expects no death.
  EXPECT_DEBUG_DEATH(Add_Polygon(points), "at most 255");
}

class DrawnBuildTest : public BuildTest {
 protected:
  void SetUp() override {
    BuildTest::SetUp();
    // Now a point from At_Pixel(x, y) projects onto pixel (x, y). The quiet modes are not set
    // here, so building also draws.
    Use_Pixel_Grid();
  }
};

TEST_F(DrawnBuildTest, PlotsCornersAndDrawsEdgesAndWidensTheBox) {
  Set_Face_Style(1, 12, 1, 3);
  Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(200, 100), At_Pixel(200, 150)});
  for (const auto& [x, y] : {std::pair{100, 100}, {200, 100}, {200, 150}, {150, 100}, {200, 120}}) {
    EXPECT_EQ(Pixel(x, y), 12) << x << ", " << y;
  }
  EXPECT_EQ(Solid().box, (ScreenBox{100, 100, 200, 150}));
  for (const PointType& p : Lit_Pixels()) {
    EXPECT_TRUE(p.x >= 100 && p.x <= 200 && p.y >= 100 && p.y <= 150) << p.x << ", " << p.y;
  }
}

TEST_F(DrawnBuildTest, AFoundVertexIsPlottedWhereItWasProjected) {
  Set_Face_Style(1, 12, 1, 12);
  Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(200, 100)});
  // A new view is not applied to the stored projection of a found vertex.
  Set_Centre(50, 0);
  Set_Face_Style(1, 9, 1, 9);
  Vertex* v = nullptr;
  // Projected anew, the point would land on (150, 100). That pixel keeps colour 12, so the stored
  // place was used.
  Find_Vertex(v, At_Pixel(100, 100), 9);
  EXPECT_EQ(Pixel(100, 100), 9);
  EXPECT_EQ(Pixel(150, 100), 12);
}

TEST_F(DrawnBuildTest, EdgesAreDrawnInTheStyleInForceNotTheObjectsOwn) {
  Set_Object_Style(Solid(), solidLine, 0, 3);
  SetLineStyle(dashedLine, 0, 1);
  Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(300, 100)});
  LineSettingsType inForce;
  GetLineSettings(inForce);
  EXPECT_EQ(inForce.lineStyle, dashedLine);
  // A dashed line leaves gaps.
  int lit = 0;
  for (int x = 100; x <= 300; ++x)
    lit += Pixel(x, 100) != 0;
  EXPECT_LT(lit, 201);
}

TEST_F(DrawnBuildTest, NothingIsDrawnWithWireFrameOff) {
  Set_Modes(true, false);
  Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(200, 100), At_Pixel(200, 150)});
  EXPECT_TRUE(Lit_Pixels().empty());
  // Boxes are widened by drawing, so without it the solid and its edges keep the empty box.
  EXPECT_EQ(Solid().box, ScreenBox{});
  for (const Edge& e : Solid().edges)
    EXPECT_EQ(e.box, ScreenBox{});
}

}  // namespace
