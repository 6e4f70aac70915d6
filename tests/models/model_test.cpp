// Models made ready and built into the store: the counts of what the store
// holds after building, the placement, the colours, the messages, and that
// the build index finds exactly what the store's own lookups find.
#include "models/model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "models/build_model.h"
#include "models/placement.h"
#include "models/read_model.h"
#include "platform/memory_display.h"
#include "scene/build.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/models/build_fixture.h"

namespace {

// The faces are added in the order given, so their places in the list are the face numbers that
// messages and colours go by. Corners are numbered from 0.
Mesh Make_Mesh(std::vector<Vec3> points, const std::vector<std::vector<std::uint32_t>>& faces) {
  Mesh mesh;
  mesh.points = std::move(points);
  for (const auto& face : faces)
    Add_Face(mesh, face);
  return mesh;
}

// Corner i + 4 stands directly above corner i, and corners 0 and 6 are opposite ends of a
// diagonal. Tests below rely on both.
const std::vector<Vec3> cubePoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Counter-clockwise seen from outside.
const std::vector<std::vector<std::uint32_t>> cubeFaces = {
    {0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

Mesh Cube() {
  return Make_Mesh(cubePoints, cubeFaces);
}

// Gathers what Prepare_Model gives back, so that a test can make one call and look at any part.
// The model is meant for building only where ok is true.
struct Prepared {
  bool ok = false;
  Model model;
  std::string message;
  std::vector<std::string> warnings;
};

// The index counts from 1 up to count. The defaults are a single model, and file is the name its
// messages begin with.
Prepared Prepare(const Mesh& mesh, int index = 1, int count = 1,
                 const std::string& file = "model.off") {
  Prepared p;
  p.ok = Prepare_Model(mesh, file, index, count, p.model, p.message, p.warnings);
  return p;
}

// Goes the whole way from a mesh through Prepare to Build and counts the records in the object's
// own lists. Shared corners and edges must come out as one record each, or the counts would be too
// high.
TEST_F(ModelBuildTest, CountsAfterBuilding) {
  struct Case {
    std::string name;
    Mesh mesh;
    std::size_t vertices, edges, polygons;
  };
  // An L-shaped prism: two concave ends of 6 corners, six sides.
  const std::vector<Vec3> l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0},
                               {0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {0, 2, 1}};
  // For a closed solid, vertices - edges + polygons is 2: 8 - 12 + 6 for the cube, 12 - 24 + 14
  // for the prism and 8 - 13 + 7 with the top cut. The cube with repeated corners gives 9 - 14 + 6
  // = 1: point 8 splits the edge 0-1 in one face, while the bottom keeps it whole, so 0-1, 0-8 and
  // 8-1 are three edges.
  const std::vector<Case> cases = {
      {"a cube", Cube(), 8, 12, 6},
      {"a tetrahedron",
       Make_Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                 {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}),
       4, 6, 4},
      // Each end becomes 4 triangles over 3 new diagonals.
      {"an L-shaped prism",
       Make_Mesh(l, {{5, 4, 3, 2, 1, 0},
                     {6, 7, 8, 9, 10, 11},
                     {0, 1, 7, 6},
                     {1, 2, 8, 7},
                     {2, 3, 9, 8},
                     {3, 4, 10, 9},
                     {4, 5, 11, 10},
                     {5, 0, 6, 11}}),
       12, 18 + 6, 6 + 8},
      {"a cube with its top not planar: two triangles and a diagonal",
       Make_Mesh({{0, 0, 0},
                  {1, 0, 0},
                  {1, 1, 0},
                  {0, 1, 0},
                  {0, 0, 1},
                  {1, 0, 1},
                  {1, 1, 1.5},
                  {0, 1, 1}},
                 cubeFaces),
       8, 13, 7},
      {"a cube whose faces repeat corners or start on a line",
       Make_Mesh({{0, 0, 0},
                  {1, 0, 0},
                  {1, 1, 0},
                  {0, 1, 0},
                  {0, 0, 1},
                  {1, 0, 1},
                  {1, 1, 1},
                  {0, 1, 1},
                  {0.5, 0, 0}},
                 {{0, 3, 2, 1, 1},
                  {4, 5, 6, 7, 4},
                  {0, 8, 1, 5, 4},
                  {1, 2, 6, 5},
                  {2, 3, 7, 6},
                  {3, 0, 4, 7}}),
       9, 14, 6},
      {"a cube with two faces of no area",
       [] {
         Mesh m = Cube();
         // Two distinct corners here and one in the next face, so neither encloses an area. Both
         // are dropped, and the counts stay those of the plain cube.
         Add_Face(m, std::vector<std::uint32_t>{0, 1, 0});
         Add_Face(m, std::vector<std::uint32_t>{2, 2, 2});
         return m;
       }(),
       8, 12, 6},
      // Every point the file lists is placed; only used ones become vertices.
      {"a cube with an unused point",
       [] {
         Mesh m = Cube();
         m.points.push_back({5, 5, 5});
         return m;
       }(),
       8, 12, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Prepared p = Prepare(c.mesh);
    // Stops before Build, which needs a model that was prepared with success.
    ASSERT_TRUE(p.ok) << p.message;
    const SceneObject& obj = Build(p.model);
    EXPECT_EQ(Length(obj.vertices), c.vertices);
    EXPECT_EQ(Length(obj.edges), c.edges);
    EXPECT_EQ(Length(obj.polygons), c.polygons);
    for (const Polygon& q : obj.polygons)
      EXPECT_LE(q.count(), 255u);
  }
}

// Tries each place in each permitted number of models, since both the centre and the size depend
// on the two numbers.
TEST_F(ModelBuildTest, PlacesModelsSideBySide) {
  for (int count = 1; count <= maxModels; ++count) {
    for (int index = 1; index <= count; ++index) {
      SCOPED_TRACE(std::to_string(index) + " of " + std::to_string(count));
      Mesh mesh = Cube();
      mesh.points.push_back({3, -1, 0.5});  // unused, yet it widens the box
      const Prepared p = Prepare(mesh, index, count);
      ASSERT_TRUE(p.ok);
      // The expected centre comes from Model_Placement itself, so this checks that Prepare_Model
      // follows it, not the values it gives. Models differ in x alone; y and z stay 0.
      const Placement place = Model_Placement(index, count);
      EXPECT_NEAR(p.model.centre.x, place.centre.x, 1e-12);
      EXPECT_NEAR(p.model.centre.y, 0, 1e-12);
      EXPECT_NEAR(p.model.centre.z, 0, 1e-12);
      Real farthest = 0;
      for (const Vec3& q : p.model.pieces.points) {
        farthest = std::max(farthest, std::hypot(q.x - place.centre.x, q.y, q.z));
      }
      // The size shrinks with the number of models: the farthest point is 10 from the centre for
      // one model and 5 for each of two.
      EXPECT_NEAR(farthest, 10.0 / count, 1e-12);
    }
  }
}

TEST_F(ModelBuildTest, RefusesWithOneLineNamingTheFile) {
  struct Case {
    std::string name;
    Mesh mesh;
    std::string message;
  };
  // The three dropped faces fail for different reasons: 0 1 0 has two distinct corners, 3 3 3 has
  // one, and 0 1 2 1 has three but runs out and back along the same edges, so its area is 0. An
  // empty face list gets the short message, without a count.
  const std::vector<Case> cases = {
      {"no points", Mesh{}, "cube.off: no points"},
      {"all points at one place", Make_Mesh({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0, 1, 2}}),
       "cube.off: all points coincide"},
      {"no faces", Make_Mesh(cubePoints, {}), "cube.off: no face left"},
      {"only faces of no area", Make_Mesh(cubePoints, {{0, 1, 0}, {0, 1, 2, 1}, {3, 3, 3}}),
       "cube.off: no face left: 3 faces with fewer than three distinct corners or no area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Prepared p = Prepare(c.mesh, 1, 1, "cube.off");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.message, c.message);
  }
}

// Another version placed as the first was: not rescaled to fit, and refused
// when that would put it beyond reason.
TEST_F(ModelBuildTest, AnotherVersionKeepsTheFirstPlacement) {
  // Prepared as the second of two, so the mapping holds a shift as well as a scale.
  const Prepared first = Prepare(Cube(), 2, 2, "cube.off");
  ASSERT_TRUE(first.ok) << first.message;
  std::vector<Vec3> doubled = cubePoints;
  for (Vec3& p : doubled)
    p = {p.x * 2, p.y * 2, p.z * 2};
  Prepared again;
  // The last argument is the mapping to use in place of fitting the mesh anew. It points into
  // first, which must still exist during the call.
  again.ok = Prepare_Model(Make_Mesh(doubled, cubeFaces), "cube.off", 2, 2, again.model,
                           again.message, again.warnings, ModelLook{}, &first.model.mapping);
  ASSERT_TRUE(again.ok) << again.message;
  // Twice the size: its diagonal twice as long in the scene.
  const Vec3 corner = again.model.pieces.points[0];
  // Points keep the file's order in pieces, so 0 and 6 are the ends of the cube's diagonal in both
  // versions. Fitted anew, the two diagonals would come out equally long.
  const Vec3 firstCorner = first.model.pieces.points[0];
  EXPECT_NEAR(std::hypot(again.model.pieces.points[6].x - corner.x,
                         again.model.pieces.points[6].y - corner.y,
                         again.model.pieces.points[6].z - corner.z),
              2 * std::hypot(first.model.pieces.points[6].x - firstCorner.x,
                             first.model.pieces.points[6].y - firstCorner.y,
                             first.model.pieces.points[6].z - firstCorner.z),
              1e-9);
  // The points were doubled already, so the cube is now 2,000,000 across in the file's units. The
  // kept mapping enlarges it further, which puts it well past the limit the message names.
  for (Vec3& p : doubled)
    p = {p.x * 1e6, p.y * 1e6, p.z * 1e6};
  Prepared far;
  far.ok = Prepare_Model(Make_Mesh(doubled, cubeFaces), "cube.off", 2, 2, far.model, far.message,
                         far.warnings, ModelLook{}, &first.model.mapping);
  EXPECT_FALSE(far.ok);
  EXPECT_TRUE(far.message.starts_with("cube.off: points more than 1000000 units")) << far.message;
}

TEST_F(ModelBuildTest, RefusesAConcaveFaceOfMoreThan10000Corners) {
  Mesh mesh;
  std::vector<std::uint32_t> face;
  // The count is even, so long and short radii alternate right round to the first corner, and it
  // is just above the 10000 allowed.
  for (std::uint32_t i = 0; i < 10'002; ++i) {
    const Real a = 2 * 3.141592653589793 * i / 10'002;
    // The shorter radius makes each second corner point inwards. The star lies in z = 0, so it is
    // planar, and being concave is what sends it to be cut.
    const Real r = i % 2 == 0 ? 5 : 4.5;
    mesh.points.push_back({r * std::cos(a), r * std::sin(a), 0});
    face.push_back(i);
  }
  Add_Face(mesh, face);
  const Prepared p = Prepare(mesh, 1, 1, "star.off");
  EXPECT_FALSE(p.ok);
  // Faces are counted from 1 in messages, so the mesh's only face is face 1.
  EXPECT_EQ(p.message,
            "star.off: face 1 has 10002 corners and is not both convex and planar; at most "
            "10000 are cut into triangles");
}

// However many faces are affected, a model gets one line for each kind of trouble, with the number
// of faces in it. Neither kind stops the model from being prepared.
TEST_F(ModelBuildTest, WarnsOnceForAllDroppedFacesAndOnceForFans) {
  Mesh mesh = Cube();
  Add_Face(mesh, std::vector<std::uint32_t>{0, 1, 0});
  Add_Face(mesh, std::vector<std::uint32_t>{4, 4});
  const Prepared p = Prepare(mesh, 1, 1, "cube.off");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.warnings, std::vector<std::string>{
                            "cube.off: dropped 2 faces with fewer than three distinct corners "
                            "or no area"});

  // The ring crosses itself: the sides from corner 0 to 1 and from 4 to 5 both pass through (0,
  // 0). The second face is the same ring begun one corner later. Cutting off ears gets stuck on
  // both, and what is left is filled as a fan.
  Mesh eight = Make_Mesh({{-1, -1, 0},
                          {1, 1, 0},
                          {3, 1, 0},
                          {3, -1, 0},
                          {1, -1, 0},
                          {-1, 1, 0},
                          {-5, 1, 0},
                          {-5, -1, 0}},
                         {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 0}});
  const Prepared q = Prepare(eight, 1, 1, "eight.off");
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.warnings, std::vector<std::string>{
                            "eight.off: 2 faces overlapping themselves had no ear left; the "
                            "rest of each became a fan"});
}

TEST_F(ModelBuildTest, MessagesShowTheNamesOtherBytesEscaped) {
  // The newline would break the message in two and 0xff is not ASCII, so each is written as a
  // backslash, an x and two hex digits. The mesh is empty simply to get a message.
  const Prepared p = Prepare(Mesh{}, 1, 1, "a\nb\xff.off");
  EXPECT_EQ(p.message, "a\\x0ab\\xff.off: no points");
}

TEST(ModelName, IsTheStemInPrintableAsciiOfAtMostTenCharacters) {
  // The folder and the last extension go first, then the rest is cut to ten characters:
  // "tetrahedron" loses its n. A name that is nothing but a dot and letters is kept whole, and so
  // are earlier dots. Other characters become a question mark, one for the two UTF-8 bytes in
  // "w?rfel".
  const std::pair<std::string, std::string> cases[] = {
      {"cube.off", "cube"},
      {"/usr/share/geomview/geom/icosa.off", "icosa"},
      {"models/bunny00.off", "bunny00"},
      {"tetrahedron.stl",
       "tetrahedr"
       "o"},
      {"a.b.c.ply", "a.b.c"},
      {".off", ".off"},
      {"noextension", "noextensio"},
      {"w\xc3\xbcrfel.obj", "w?rfel"},
      {"tab\there.off", "tab?here"},
  };
  for (const auto& [path, name] : cases)
    EXPECT_EQ(Model_Name(path), name) << path;
}

TEST(NearestColour, IsOneOfTheAdaptersColoursButNeverTheBackground) {
  struct Case {
    MeshColour colour;
    int vga;
  };
  // Black gives 8, dark grey, since 0 is the background and a face in it could not be seen. The
  // two reds show that bright and dark shades are told apart.
  const Case cases[] = {
      {{255, 0, 0}, 4}, {{255, 90, 90}, 12},  {{0, 0, 0}, 8},    {{255, 255, 255}, 15},
      {{0, 170, 0}, 2}, {{250, 250, 80}, 14}, {{170, 85, 0}, 6}, {{10, 10, 160}, 1},
  };
  for (const Case& c : cases) {
    // The channels are printed as int, as byte-sized values would come out as characters.
    EXPECT_EQ(Nearest_Colour(c.colour, Vga_Adapter()), c.vga)
        << int{c.colour.red} << " " << int{c.colour.green} << " " << int{c.colour.blue};
    // These two adapters give 1 for any of the colours, black included.
    EXPECT_EQ(Nearest_Colour(c.colour, Cga_Adapter()), 1);
    EXPECT_EQ(Nearest_Colour(c.colour, Herc_Adapter()), 1);
  }
}

TEST_F(ModelBuildTest, FileColoursGoOutsideAndTheInsideKeepsTheModelsStyle) {
  Mesh mesh = Cube();
  // One entry for each face, in face order; nullopt marks a face the file gives no colour.
  mesh.colours.assign(6, std::nullopt);
  mesh.colours[0] = MeshColour{255, 0, 0};
  mesh.colours[5] = MeshColour{0, 0, 0};
  const Prepared p = Prepare(mesh);
  ASSERT_TRUE(p.ok);
  // Pattern and colour of the outside, then of the inside. It is set between Prepare and Build,
  // because Build uses the style in force when it runs.
  Set_Face_Style(1, 3, 2, 9);
  const SceneObject& obj = Build(p.model);
  // The list runs newest first: face 6 first.
  std::vector<int> outside;
  // The first entry is the face added last, black and so 8; the last is face 0, red and so 4. The
  // four between have no colour of their own and take the 3 of the style.
  std::vector<int> inside;
  for (const Polygon& q : obj.polygons) {
    outside.push_back(q.colour1);
    inside.push_back(q.colour2);
    EXPECT_EQ(q.pattern1, 1);
    EXPECT_EQ(q.pattern2, 2);
  }
  EXPECT_EQ(outside, (std::vector<int>{8, 3, 3, 3, 3, 4}));
  EXPECT_EQ(inside, (std::vector<int>(6, 9)));
  // Build changes the outside colour for the coloured faces, so it has to put the old one back, or
  // the next object would inherit it.
  EXPECT_EQ(View().Colour_1, 3) << "the style in force is given back";
}

TEST_F(ModelBuildTest, TheOutsideIsSideOneSeenFromOutside) {
  // The face towards the eye (+z) runs counter-clockwise seen from there:
  // the painter shows its side 1 there.
  const Prepared p = Prepare(Cube());
  ASSERT_TRUE(p.ok);
  const SceneObject& obj = Build(p.model);
  for (const Polygon& q : obj.polygons) {
    // The normal comes from the polygon's first three corners. For a face whose outside is side 1
    // it must point into the cube, hence the product below 0.
    const Vec3 n = First_Corners_Normal(q);
    const Vec3& a = q.corners[0]->world;
    const Vec3& c = q.corners[2]->world;
    // Corners 0 and 2 are opposite on a square, so their midpoint is the middle of the face. It
    // serves as the outward direction because a single cube is centred on the origin.
    const Vec3 out{(a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2};  // from the centre
    EXPECT_LT(n.x * out.x + n.y * out.y + n.z * out.z, 0);
  }
}

TEST_F(ModelBuildTest, DrawsTheWireFrameWhileBuilding) {
  const Prepared p = Prepare(Cube());
  ASSERT_TRUE(p.ok);
  // Clears the screen first, so what is found afterwards comes from this build.
  ClearDevice();
  const SceneObject& obj = Build(p.model);
  // A ScreenBox left at its default means nothing was drawn. The object's own box is checked
  // first, then that of each edge.
  EXPECT_NE(obj.box, ScreenBox{});
  for (const Edge& e : obj.edges)
    EXPECT_NE(e.box, ScreenBox{}) << "an edge was not drawn";
}

// The same pieces through Add_Polygon alone: the chains and rings.
void Build_Plainly(const Model& model) {
  // Hands over coordinates and not corner numbers, so the store has to find shared vertices and
  // edges by its own lookups. An object must have been created before, as Add_Polygon is given
  // none.
  for (std::size_t f = 0; f < Face_Count(model.pieces); ++f) {
    std::vector<Vec3> points;
    for (const std::uint32_t c : Face_Corners(model.pieces, f))
      points.push_back(model.pieces.points[c]);
    Add_Polygon(points);
  }
}

// Records in list order, named by their place in the vertex list.
struct Shape {
  // Two objects never share addresses, so pointers are replaced by positions in the lists. Equal
  // shapes then mean the same records in the same order, linked in the same way.
  std::vector<Vec3> vertices;
  std::vector<std::pair<std::size_t, std::size_t>> edges;
  std::vector<std::vector<std::size_t>> polygons;
  std::vector<std::vector<std::size_t>> rings;  // each vertex's edges, by edge number
  std::vector<std::vector<std::size_t>> chains;

  friend bool operator==(const Shape&, const Shape&) = default;
};

Shape Shape_Of(const SceneObject& obj) {
  Shape shape;
  std::vector<const Vertex*> vertices;
  std::vector<const Edge*> edges;
  // Both address lists must be complete before the lookups below run, because an edge or a vertex
  // may refer to any record.
  for (const Vertex& v : obj.vertices) {
    vertices.push_back(&v);
    shape.vertices.push_back(v.world);
  }
  for (const Edge& e : obj.edges)
    edges.push_back(&e);
  // Searches from the start for each pointer, which is slow but good enough for a small grid. A
  // pointer to a vertex outside the object gives the list's size, a number no real vertex has.
  const auto vertex = [&](const Vertex* v) {
    return static_cast<std::size_t>(std::find(vertices.begin(), vertices.end(), v) -
                                    vertices.begin());
  };
  const auto edge = [&](const Edge* e) {
    return static_cast<std::size_t>(std::find(edges.begin(), edges.end(), e) - edges.begin());
  };
  for (const Edge* e : edges)
    shape.edges.emplace_back(vertex(e->end1), vertex(e->end2));
  for (const Polygon& q : obj.polygons) {
    shape.polygons.emplace_back();
    for (const Vertex* c : q.corners)
      shape.polygons.back().push_back(vertex(c));
  }
  for (const Vertex* v : vertices) {
    shape.rings.emplace_back();
    // An edge lies in the rings of both its ends and has a next link for each. The link to follow
    // is the one for the end at which v stands; the other would lead into the neighbour's ring.
    for (const Edge* e = v->firstEdge; e != nullptr; e = e->end1 == v ? e->nextAt1 : e->nextAt2)
      shape.rings.back().push_back(edge(e));
  }
  // An empty chain gets an entry too, so a vertex in the wrong chain is noticed even if the order
  // within the chains agrees.
  for (const auto& chain : obj.lookup) {
    shape.chains.emplace_back();
    for (const LookupNode& node : chain)
      shape.chains.back().push_back(vertex(node.vertex));
  }
  return shape;
}

TEST_F(ModelBuildTest, TheIndexBuildsExactlyWhatTheChainsAndRingsBuild) {
  // A bumpy grid of quads, some not planar, with repeated points, a corner
  // repeated in a row, a face closing on its first corner and -0.0 beside 0.
  Mesh mesh;
  // 12 quads a side need 13 points a side: 169 points and 144 quads.
  constexpr int side = 12;
  for (int y = 0; y <= side; ++y) {
    for (int x = 0; x <= side; ++x) {
      // Raises a scattered pattern of points: (1, 1) gives 10 and is raised, (1, 0) gives 7 and
      // stays at 0. A quad with one raised corner is not planar and has to be cut, which adds
      // diagonals to the comparison.
      const Real height = ((x * 7 + y * 3) % 5 == 0) ? 0.4 : 0.0;
      mesh.points.push_back({x == 0 ? -0.0 : Real(x), Real(y), height});
    }
  }
  mesh.points.push_back({5, 5, 0});  // the same place as a grid point
  // Rows are side + 1 points long, so at(6, 5) is 5 * 13 + 6 = 71.
  const auto at = [](int x, int y) { return static_cast<std::uint32_t>(y * (side + 1) + x); };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Add_Face(mesh,
               std::vector<std::uint32_t>{at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  }
  // The grid takes 0 to 168, so the point added after it is 169.
  const auto twin = static_cast<std::uint32_t>(mesh.points.size() - 1);
  Add_Face(mesh, std::vector<std::uint32_t>{twin, at(6, 5), at(6, 6), at(6, 6), at(5, 6)});
  Add_Face(mesh, std::vector<std::uint32_t>{at(0, 0), at(3, 0), at(3, 3), at(0, 0)});
  const Prepared p = Prepare(mesh);
  ASSERT_TRUE(p.ok);

  // Built once in each mode, since building also draws and the two modes draw differently.
  for (const bool wireFrame : {true, false}) {
    SCOPED_TRACE(wireFrame ? "wire-frame" : "hidden");
    Set_Modes(!wireFrame, true);
    SceneObject* plain = nullptr;
    // Makes the object that Build_Plainly adds to, so it has to come first. Build then makes one
    // of its own, and both stay in the store to be compared.
    Create_Object(plain);
    Build_Plainly(p.model);
    SceneObject& indexed = Build(p.model);
    EXPECT_EQ(Shape_Of(indexed), Shape_Of(*plain));
    // The boxes show that both ways of building covered the same part of the screen, which the
    // shapes do not record.
    EXPECT_EQ(indexed.box, plain->box);
  }
}

// One point far off makes the others a cluster a millionth of the radius
// across, whose placed coordinates round: a piece whose first three
// corners turn in the face's plane may still lie on one line exactly, and
// the painter takes its plane from them. (Found by fuzzing.)
TEST(ModelPieces, FirstThreeCornersSpanAPlaneInPlacedCoordinates) {
  // The second point lies almost nine million below the others, which are a few units apart. The
  // mesh is read from text so that its coordinates are those a real load would give. Other numbers
  // may round differently and no longer bring the three corners onto one line.
  const std::string off =
      "OFF\n9 6\n-1 \r1 -1\n\n-0 1 -8988888.8388800000005\n1 -1 -1\n1 1 -1\n-2 1 -1\n"
      "-1 -1 2\n1 -1 1\n1 1 6\n-1 2 1\n6 0 3 2 1 0 4 7 \n4 4 5 6 7\n4 0 0 5 4\n"
      "4 3 7 2 2\n4 0 4 7 3\n1 1 2 6 0\n";
  Mesh mesh;
  std::string message;
  ASSERT_TRUE(Read_Model_Bytes(off, "far.off", mesh, message)) << message;
  const Prepared p = Prepare(mesh);
  ASSERT_TRUE(p.ok) << p.message;
  const Mesh& pieces = p.model.pieces;
  for (std::size_t f = 0; f < Face_Count(pieces); ++f) {
    const auto corners = Face_Corners(pieces, f);
    const Vec3& a = pieces.points[corners[0]];
    const Vec3& b = pieces.points[corners[1]];
    const Vec3& c = pieces.points[corners[2]];
    // Both edges start at b, the middle one of the three corners, and n is their cross product. It
    // is zero when the corners lie on one line or two of them coincide.
    const Vec3 u{a.x - b.x, a.y - b.y, a.z - b.z};
    const Vec3 w{c.x - b.x, c.y - b.y, c.z - b.z};
    const Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    // Compared with zero exactly, on purpose: a very short normal still gives a plane, and only
    // one of exactly zero gives none.
    EXPECT_FALSE(n.x == 0 && n.y == 0 && n.z == 0) << "piece " << f;
  }
}

}  // namespace
