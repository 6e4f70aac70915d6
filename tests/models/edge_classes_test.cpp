// What a model's edges are to its surface, classed from the file's faces
// when the model is made ready, and the side records of its polygons.
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/load_models.h"
#include "tests/models/build_fixture.h"
#include "tests/models/read_helpers.h"

namespace {

// A cube of side 2 stored as 12 triangles, each counter-clockwise seen from
// outside; the last triangle reversed when asked.
std::string Triangle_Cube(bool lastReversed) {
  std::string off =
      "OFF\n8 12 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
      "3 0 3 2\n3 0 2 1\n3 4 5 6\n3 4 6 7\n3 0 1 5\n3 0 5 4\n"
      "3 3 7 6\n3 3 6 2\n3 0 4 7\n3 0 7 3\n3 1 2 6\n";
  return off + (lastReversed ? "3 1 5 6\n" : "3 1 6 5\n");
}

// A prism over the pentagon (0,0) (2,0) (2,1) (1,2) (0,2): a box whose edge
// at x = y = 2 is bevelled, the bevel at 45 degrees to both its neighbours.
const std::string bevelledBox =
    "OFF\n10 7 0\n0 0 0\n2 0 0\n2 1 0\n1 2 0\n0 2 0\n0 0 2\n2 0 2\n2 1 2\n1 2 2\n0 2 2\n"
    "5 4 3 2 1 0\n5 5 6 7 8 9\n"
    "4 0 1 6 5\n4 1 2 7 6\n4 2 3 8 7\n4 3 4 9 8\n4 4 0 5 9\n";

// The cube's box without its top, and three triangles on one edge.
const std::string openBox =
    "OFF\n8 5 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
    "4 0 3 2 1\n4 0 1 5 4\n4 3 7 6 2\n4 0 4 7 3\n4 1 2 6 5\n";
const std::string threeOnOneEdge =
    "OFF\n5 3 0\n0 0 0\n0 0 1\n1 0 0\n0 1 0\n-1 -1 0\n3 0 1 2\n3 1 0 3\n3 0 1 4\n";

std::string Bytes_Of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct KindCase {
  const char* name;
  std::string file;  // the name ends in its format
  std::string bytes;
  Real creaseAngle;
  std::map<EdgeKind, int> edges;  // the store's edges of each kind

  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class EdgeClassTest : public ModelBuildTest, public testing::WithParamInterface<KindCase> {};

TEST_P(EdgeClassTest, EveryStoreEdgeHasTheKindOfItsFaces) {
  const KindCase& c = GetParam();
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const std::vector<ModelBytes> files = {{c.file, c.bytes}};
  {
    const FpTrapsOn traps;
    ASSERT_TRUE(Load_Model_Bytes(files, models, message, warnings, {c.creaseAngle, false}))
        << message;
  }
  const SceneObject& obj = Build(models[0]);
  std::map<EdgeKind, int> kinds;
  for (const Edge& e : obj.edges)
    ++kinds[e.kind];
  EXPECT_EQ(kinds, c.edges);

  // Every side of every polygon knows the store edge between its corners.
  for (const Polygon& p : obj.polygons) {
    Edge* const* sides = Sides_Of(obj, p);
    for (std::size_t k = 0; k < p.count(); ++k) {
      const Vertex* from = p.corners[(k + p.count() - 1) % p.count()];
      const Vertex* to = p.corners[k];
      ASSERT_NE(sides[k], nullptr);
      EXPECT_TRUE((sides[k]->end1 == from && sides[k]->end2 == to) ||
                  (sides[k]->end1 == to && sides[k]->end2 == from));
    }
  }
}

using enum EdgeKind;

INSTANTIATE_TEST_SUITE_P(
    Meshes, EdgeClassTest,
    testing::Values(
        // The diagonals across the square faces are smooth, the cube's edges creases.
        KindCase{"cubeOfTriangles", "c.off", Triangle_Cube(false), 40, {{crease, 12}, {smooth, 6}}},
        KindCase{"everyEdgeAtZero", "c.off", Triangle_Cube(false), 0, {{crease, 18}}},
        KindCase{"everyEdgeUpTo90", "c.off", Triangle_Cube(false), 90, {{crease, 12}, {smooth, 6}}},
        KindCase{"none beyond 90", "c.off", Triangle_Cube(false), 91, {{smooth, 18}}},
        // One triangle wound the other way makes no crease of its diagonal.
        KindCase{"oneFaceReversed", "c.off", Triangle_Cube(true), 40, {{crease, 12}, {smooth, 6}}},
        // Each triangle's own corners, merged where they are equal: no border.
        KindCase{"stlCube",
                 "cube.stl",
                 Bytes_Of(Text_Fixture("cube.stl")),
                 40,
                 {{crease, 12}, {smooth, 6}}},
        KindCase{"bevelAt40", "b.off", bevelledBox, 40, {{crease, 15}}},
        KindCase{"bevelAt50", "b.off", bevelledBox, 50, {{crease, 13}, {smooth, 2}}},
        // The L ends are cut into triangles over three diagonals each.
        KindCase{"lPrism",
                 "l.off",
                 Bytes_Of(Text_Fixture("l_prism.off")),
                 40,
                 {{crease, 18}, {seam, 6}}},
        KindCase{"lPrismAtZero", "l.off", Bytes_Of(Text_Fixture("l_prism.off")), 0, {{crease, 24}}},
        KindCase{"openBox", "o.off", openBox, 40, {{crease, 8}, {border, 4}}},
        KindCase{
            "threeFacesOnOneEdge", "t.off", threeOnOneEdge, 40, {{nonManifold, 1}, {border, 6}}}),
    [](const testing::TestParamInfo<KindCase>& info) {
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

TEST_F(ModelBuildTest, TheBuiltInSolidsEdgesAreAllLines) {
  SceneObject* obj = nullptr;
  Create_Object(obj);
  Add_Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Add_Triangle({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  Use_Default_Object();
  for (const Edge& e : obj->edges)
    EXPECT_EQ(e.kind, line);
  EXPECT_EQ(obj->sides.size(), 6u);
}

}  // namespace
