// The demo scene as the store holds it after start-up and after "C".
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scene/store.h"
#include "viewer/object_table.h"
#include "viewer_run.h"

namespace {

template <typename List>
int Length(const List& list) {
  return static_cast<int>(std::distance(list.begin(), list.end()));
}

struct SolidCounts {
  const char* name;
  Vec3 position;
  int entry;
  int vertices;
  int edges;
  int polygons;
};

// Counts derived from the makers' geometry:
// - Cylinder, 12 faces: the angle 2 Pi has a sine that is not 0 in doubles,
//   so the seam stays open: 13 columns of 2 corners = 26 vertices; 13 upright
//   edges, 12 at the bottom and 12 at the top = 37 edges.
// - Hemisphere, 8 rings of 16 faces: the pole and 8 rings of 17 corners (the
//   seam is open for the same reason) = 137 vertices; 8 x 17 meridian edges,
//   8 x 16 ring edges and the pole's edge to itself, closing each face at
//   the pole = 265 edges; all 128 faces keep their 4 corners, since the two
//   pole corners of a polar face are not neighbours.
// - Pyramid: 4 base corners and the apex, 4 base and 4 side edges, 1 base
//   and 4 sides.
// - House: 5 corners at the front and 5 at the back; 5 + 5 gable edges and
//   5 running front to back; 5 walls, floor and roof slopes and 2 gables.
// - Plane: one rectangle.
const SolidCounts solidCounts[] = {
    {"Cylinder", {-7, 7, 0}, 1, 26, 37, 12}, {"Hemisphere", {7, 7, 0}, 2, 137, 265, 128},
    {"Pyramid", {-15, -7, 0}, 3, 5, 8, 5},   {"House", {0, -7, 0}, 4, 10, 15, 7},
    {"Plane", {15, -7, 0}, 5, 4, 4, 1},
};

class SceneTest : public ViewerTest {};

TEST_F(SceneTest, EverySolidHasItsNameCountsAndPosition) {
  Run("");
  const auto& table = Object_Table();
  EXPECT_EQ(table[0].name, "Viewpoint");
  EXPECT_EQ(table[0].position, (Vec3{0, 0, 30}));
  EXPECT_EQ(table[0].solid, nullptr);
  for (const SolidCounts& expected : solidCounts) {
    SCOPED_TRACE(expected.name);
    const ObjectSlot& slot = table[static_cast<std::size_t>(expected.entry)];
    EXPECT_EQ(slot.name, expected.name);
    EXPECT_EQ(slot.position, expected.position);
    ASSERT_NE(slot.solid, nullptr);
    EXPECT_EQ(Length(slot.solid->vertices), expected.vertices);
    EXPECT_EQ(Length(slot.solid->edges), expected.edges);
    EXPECT_EQ(Length(slot.solid->polygons), expected.polygons);
  }
}

TEST_F(SceneTest, HemispherePolarFacesHaveTwoCornersAtThePole) {
  Run("");
  const SceneObject& hemisphere = *Object_Table()[2].solid;
  int polar = 0;
  for (const Polygon& p : hemisphere.polygons) {
    ASSERT_EQ(p.count(), 4u);
    if (p.corners[0] == p.corners[3]) {
      ++polar;
      EXPECT_EQ(p.corners[0]->world, (Vec3{7, 13, 0}));
    }
  }
  EXPECT_EQ(polar, 16);
}

// The list runs newest first: the five solids in front of the default
// object, and the default object current once building is over.
void Expect_Scene_List() {
  std::vector<const SceneObject*> listed;
  for (const auto& object : Object_List())
    listed.push_back(object.get());
  const auto& table = Object_Table();
  const std::vector<const SceneObject*> expected = {table[5].solid, table[4].solid,
                                                    table[3].solid, table[2].solid,
                                                    table[1].solid, &Default_Object()};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(&Current_Object(), &Default_Object());
  EXPECT_TRUE(Default_Object().vertices.empty());
}

TEST_F(SceneTest, ListOrderAfterStartAndAfterClear) {
  Run("");
  Expect_Scene_List();
  Run("3 <Right> c");
  Expect_Scene_List();
  EXPECT_EQ(Length(Object_List()), 6);
}

struct StyleTableCase {
  int maxColour;
  // (pattern, colour) of styles 1 to 12
  std::array<std::array<int, 2>, 12> styles;
};

const StyleTableCase styleTableCases[] = {
    {15,
     {{{1, 1},
       {1, 2},
       {1, 3},
       {1, 4},
       {1, 5},
       {1, 6},
       {1, 7},
       {1, 8},
       {1, 9},
       {1, 10},
       {1, 11},
       {1, 12}}}},
    {3,
     {{{1, 1},
       {1, 2},
       {1, 3},
       {2, 1},
       {2, 2},
       {2, 3},
       {3, 1},
       {3, 2},
       {3, 3},
       {4, 1},
       {4, 2},
       {4, 3}}}},
    {1,
     {{{1, 1},
       {2, 1},
       {3, 1},
       {4, 1},
       {5, 1},
       {6, 1},
       {7, 1},
       {8, 1},
       {9, 1},
       {10, 1},
       {11, 1},
       {1, 1}}}},
};

TEST(StyleTable, SixteenFourAndTwoColours) {
  for (const StyleTableCase& c : styleTableCases) {
    SCOPED_TRACE(c.maxColour);
    Fill_Style_Table(c.maxColour);
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(Style_Table(k).pattern, c.styles[static_cast<std::size_t>(k - 1)][0]) << k;
      EXPECT_EQ(Style_Table(k).colour, c.styles[static_cast<std::size_t>(k - 1)][1]) << k;
    }
  }
  Reset_Object_Table();
}

// The style of every face of a solid, side 1 then side 2, as (pattern, colour).
struct FaceStyles {
  int pattern1, colour1, pattern2, colour2;
  friend bool operator==(const FaceStyles&, const FaceStyles&) = default;
};

std::vector<FaceStyles> Styles_Of(const SceneObject& solid) {
  std::vector<FaceStyles> styles;
  for (const Polygon& p : solid.polygons)
    styles.push_back({p.pattern1, p.colour1, p.pattern2, p.colour2});
  return styles;
}

// The styles (side 1, side 2) of a solid's faces, newest first: the
// pyramid's sides 4, 3, 2, 1 then its base; the house's back and front
// gables, then its five long faces.
struct SolidStyles {
  int entry;
  std::vector<std::pair<int, int>> faces;
};

std::vector<std::pair<int, int>> Times(int count, std::pair<int, int> styles) {
  return std::vector<std::pair<int, int>>(static_cast<std::size_t>(count), styles);
}

std::vector<std::pair<int, int>> House_Styles() {
  std::vector<std::pair<int, int>> faces = Times(2, {6, 6});
  const std::vector<std::pair<int, int>> walls = Times(5, {5, 5});
  faces.insert(faces.end(), walls.begin(), walls.end());
  return faces;
}

const SolidStyles solidStyles[] = {
    {1, Times(12, {1, 2})},
    {2, Times(128, {3, 4})},
    {3, {{10, 10}, {11, 11}, {10, 10}, {11, 11}, {9, 9}}},
    {4, House_Styles()},
    {5, {{7, 8}}},
};

struct AdapterColours {
  const char* adapter;
  int maxColour;
};

void PrintTo(const AdapterColours& c, std::ostream* os) {
  *os << c.adapter;
}

class FaceStylesOf : public ViewerTest, public ::testing::WithParamInterface<AdapterColours> {};

// Every face takes the patterns and colours of its two styles, in the table
// worked out by hand for the adapter's number of colours: with two colours
// the solids differ by pattern alone.
TEST_P(FaceStylesOf, EverySolidOnItsAdapter) {
  Run("", GetParam().adapter);
  const StyleTableCase* styles = nullptr;
  for (const StyleTableCase& c : styleTableCases) {
    if (c.maxColour == GetParam().maxColour) styles = &c;
  }
  ASSERT_NE(styles, nullptr);
  const auto style = [styles](int k) { return styles->styles[static_cast<std::size_t>(k - 1)]; };
  for (const SolidStyles& solid : solidStyles) {
    SCOPED_TRACE(Object_Table()[static_cast<std::size_t>(solid.entry)].name);
    std::vector<FaceStyles> expected;
    for (const auto& [a, b] : solid.faces)
      expected.push_back({style(a)[0], style(a)[1], style(b)[0], style(b)[1]});
    EXPECT_EQ(Styles_Of(*Object_Table()[static_cast<std::size_t>(solid.entry)].solid), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Viewer, FaceStylesOf,
                         ::testing::Values(AdapterColours{"vga", 15}, AdapterColours{"cga", 1},
                                           AdapterColours{"herc", 1}),
                         [](const auto& info) { return std::string(info.param.adapter); });

}  // namespace
