// Drawing edges with near clipping, filling polygons, drawing and erasing
// solids, on a 640 x 480 page in memory.
#include "scene/draw.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();

class DrawTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Built quietly; each test draws what it looks at.
    Set_Modes(true, true);
  }

  // The viewer's setting: window 2.0, centre (319, 239), eye at (0, 0, 30).
  static void Use_Viewer_Setting() {
    // With this setting one unit at depth 1 is 320 pixels, depth being 30 - z. The point (2, 1,
    // 28) has depth 2 and lands on (319 + 320, 239 - 160) = (639, 79).
    Set_Window(2.0);
    Set_Centre(319, 239);
    Set_Viewpoint(0, 0, 30);
  }

  // A new solid with one edge from end1 to end2.
  static Edge& Make_Edge(const Vec3& end1, const Vec3& end2) {
    SceneObject* obj = nullptr;
    Create_Object(obj);
    // The closing side comes first: from the last point to the first.
    Add_Polygon(std::array{end2, end1});
    // Two points give one edge, so front() is the one asked for, with end1 and end2 in the
    // caller's order.
    Edge& e = obj->edges.front();
    EXPECT_EQ(e.end1->world, end1);
    return e;
  }

  // One-sided: it passes on a dark screen too, so callers check separately that something was
  // drawn.
  static void Expect_All_Lit_Inside(const ScreenBox& box) {
    for (const PointType& p : Lit_Pixels()) {
      EXPECT_TRUE(p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY)
          << p.x << ", " << p.y;
    }
  }
};

TEST_F(DrawTest, AnEdgeReachingNearerThanDepthOneIsDrawnFromWhereItCrossesIt) {
  struct Case {
    std::string name;
    Vec3 end1, end2;
  };
  // Depths 0.5 and 2.0: the crossing lies a third of the way from the near
  // end, at (0, 0, 29), the centre of the screen.
  const std::vector<Case> cases = {
      {"near end first", {-1, -0.5, 29.5}, {2, 1, 28}},
      {"near end second", {2, 1, 28}, {-1, -0.5, 29.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDevice();
    // The view has to be set before Make_Edge, because building stores each vertex's projection
    // and Draw_Edge works from that.
    Use_Viewer_Setting();
    Edge& e = Make_Edge(c.end1, c.end2);
    e.colour = 14;
    Draw_Edge(e);
    EXPECT_EQ(e.box, (ScreenBox{319, 79, 639, 239}));
    EXPECT_EQ(Pixel(319, 239), 14);
    EXPECT_EQ(Pixel(639, 79), 14);
    Expect_All_Lit_Inside(e.box);
  }
}

TEST_F(DrawTest, AnEdgeWhollyNearerThanDepthOneDrawsNothingAndKeepsTheColour) {
  Use_Viewer_Setting();
  Edge& e = Make_Edge({0, 0, 29.5}, {1, 1, 29.2});
  // A leftover box, which Draw_Edge must replace by the empty one although it draws nothing.
  e.box = {10, 10, 20, 20};
  SetColor(5);
  Draw_Edge(e);
  EXPECT_EQ(e.box, ScreenBox{});
  EXPECT_EQ(GetColor(), 5);
  EXPECT_TRUE(Lit_Pixels().empty());
}

TEST_F(DrawTest, AnEndAtDepthExactlyOneIsDrawnFromItsStoredProjection) {
  Use_Viewer_Setting();
  Edge& e = Make_Edge({1, 1, 29}, {0, 0, 0});
  ASSERT_EQ(e.end1->projected.z, 1.0);
  // A stored projection that clipping would not reproduce shows which one is used.
  e.end1->projected.x = 600.7;
  // The true projection would be (639, -81); 600.7 and 100.2 are cut to 600 and 100 in the box
  // below.
  e.end1->projected.y = 100.2;
  e.colour = 3;
  Draw_Edge(e);
  EXPECT_EQ(e.box, (ScreenBox{319, 100, 600, 239}));
  EXPECT_EQ(Pixel(600, 100), 3);
}

TEST_F(DrawTest, ProjectedCoordinatesBecomePixelsByTruncationClampedTo32Bits) {
  struct Case {
    std::string name;
    Vec3 a, b;
    ScreenBox box;
  };
  // Truncation turns -0.7 into 0 and -3.5 into -3, where rounding down would give -1 and -4. 70000
  // kept in 16 bits would become 4464. 1e12 and -1e300 go to the largest and smallest 32-bit
  // value.
  const std::vector<Case> cases = {
      {"toward zero", {-0.7, 10.9, 30}, {20.99, -3.5, 30}, {0, -3, 20, 10}},
      {"beyond 16 bits, no wrap", {70000.5, 5, 30}, {-40000.2, 5, 30}, {-40000, 5, 70000, 5}},
      {"beyond 32 bits, clamped", {1e12, -1e300, 30}, {5, 5, 30}, {5, intMin, intMax, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The points do not matter, as both projections are replaced; depth 30 keeps the ends clear of
    // near clipping.
    Edge& e = Make_Edge({0, 0, 0}, {1, 0, 0});
    e.end1->projected = c.a;
    e.end2->projected = c.b;
    e.colour = 15;
    Draw_Edge(e);
    EXPECT_EQ(e.box, c.box);
  }
}

TEST_F(DrawTest, DrawObjectProjectsAnewCoversItsEdgesAndLeavesItsStyleInForce) {
  Use_Pixel_Grid();
  SceneObject* obj = nullptr;
  Create_Object(obj);
  Add_Polygon(std::array{At_Pixel(100, 100), At_Pixel(200, 100), At_Pixel(200, 150)});
  Move_Object(*obj, 5, 0, 0);  // 50 pixels to the right
  Set_Object_Style(*obj, dashedLine, 0, 1);
  Draw_Object(*obj);
  EXPECT_EQ(obj->box, (ScreenBox{150, 100, 250, 150}));
  EXPECT_FALSE(Lit_Pixels().empty());
  Expect_All_Lit_Inside(obj->box);
  LineSettingsType inForce;
  GetLineSettings(inForce);
  EXPECT_EQ(inForce.lineStyle, dashedLine);
  EXPECT_EQ(inForce.thickness, 1);
}

TEST_F(DrawTest, DrawObjectWithEveryEdgeNearerThanDepthOneHasTheEmptyBox) {
  Use_Viewer_Setting();
  SceneObject* obj = nullptr;
  Create_Object(obj);
  // All depths are 0.5, so no edge is drawn and the old box has to be replaced, not widened.
  Add_Polygon(std::array<Vec3, 3>{{{0, 0, 29.5}, {1, 0, 29.5}, {1, 1, 29.5}}});
  obj->box = {1, 2, 3, 4};
  Draw_Object(*obj);
  EXPECT_EQ(obj->box, ScreenBox{});
  EXPECT_TRUE(Lit_Pixels().empty());
}

TEST(BoxesOverlap, OnlyStrictOverlapCounts) {
  struct Case {
    std::string name;
    ScreenBox a, b;
    bool overlap;
  };
  const ScreenBox b{10, 10, 20, 20};
  // A box without height still overlaps when its line lies strictly between the other's sides: row
  // 15 between 10 and 20. Equal borders, such as 10 against 10, do not count.
  const std::vector<Case> cases = {
      {"crossing", {15, 5, 25, 15}, b, true},
      {"inside", {12, 12, 13, 13}, b, true},
      {"a line across", {5, 15, 25, 15}, b, true},
      {"touching on the left", {0, 10, 10, 20}, b, false},
      {"touching on the right", {20, 10, 30, 20}, b, false},
      {"touching above", {10, 0, 20, 10}, b, false},
      {"touching below", {10, 20, 20, 30}, b, false},
      {"apart", {30, 30, 40, 40}, b, false},
      {"the empty box", ScreenBox{}, b, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Boxes_Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Boxes_Overlap(c.b, c.a), c.overlap);
  }
}

// Two solids of the pixel grid: A is a horizontal line, B one or two lines
// that A crosses or meets.
class EraseTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    Use_Pixel_Grid();
  }

  // Each pair of points becomes a two-corner polygon, so a solid is a set of separate lines.
  // Called before Draw_Wire_Frames it puts nothing on the screen, because DrawTest has set the
  // quiet modes.
  static SceneObject& Solid(std::uint8_t colour, const std::vector<std::array<Vec3, 2>>& lines) {
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Set_Face_Style(1, colour, 1, colour);
    for (const auto& line : lines)
      Add_Polygon(line);
    Set_Object_Style(*obj, solidLine, 0, 1);
    return *obj;
  }

  static std::array<Vec3, 2> Line_Of(int x1, int y1, int x2, int y2) {
    return {At_Pixel(x1, y1), At_Pixel(x2, y2)};
  }

  static void Draw_Wire_Frames(std::initializer_list<SceneObject*> objects) {
    // Stays in force after the call, so Erase_Object works with wire frames too. Solids are drawn
    // in list order, the last on top.
    Set_Modes(false, false);
    for (SceneObject* obj : objects)
      Draw_Object(*obj);
  }
};

TEST_F(EraseTest, ErasingRemovesThePictureAndRepairsOnlyOverlappedEdges) {
  SceneObject& a = Solid(10, {Line_Of(50, 100, 150, 100)});
  // One edge crosses A; the other lies well away from A's box.
  SceneObject& b = Solid(12, {Line_Of(100, 50, 100, 150), Line_Of(300, 50, 300, 150)});
  Draw_Wire_Frames({&a, &b});
  ASSERT_EQ(Pixel(100, 100), 12);
  // Marks that only a redraw of the edge under them takes away.
  PutPixel(100, 60, 0);
  PutPixel(300, 60, 0);
  // A's box is columns 50 to 150 on row 100. B's first edge crosses it strictly inside; its
  // second, at column 300, does not, though B's box as a whole overlaps.
  const ScreenBox boxOfA = a.box;

  Erase_Object(a);
  EXPECT_EQ(Pixel(50, 100), 0);
  EXPECT_EQ(Pixel(149, 100), 0);
  EXPECT_EQ(Pixel(100, 100), 12) << "the crossing is repaired";
  EXPECT_EQ(Pixel(100, 60), 12) << "the crossing edge is drawn again whole";
  EXPECT_EQ(Pixel(300, 60), 0) << "an edge outside A's box is left alone";
  // Erasing draws in the background colour but leaves the solid's own box and colours as they
  // were.
  EXPECT_EQ(a.box, boxOfA);
  EXPECT_EQ(a.edges.front().colour, 10);
}

TEST_F(EraseTest, ASolidWhoseBoxOnlyTouchesIsNotRepaired) {
  SceneObject& a = Solid(10, {Line_Of(50, 100, 150, 100)});
  SceneObject& b = Solid(12, {Line_Of(150, 50, 150, 150)});
  Draw_Wire_Frames({&a, &b});
  ASSERT_EQ(Pixel(150, 100), 12);
  // A ends at column 150, where B's box begins and ends: no strict overlap, so the shared pixel
  // goes dark.
  Erase_Object(a);
  EXPECT_EQ(Pixel(150, 100), 0);
  EXPECT_EQ(Pixel(150, 99), 12);
}

TEST_F(EraseTest, RepairsAreDrawnSolidInTheErasedSolidsThickness) {
  SceneObject& a = Solid(10, {Line_Of(50, 100, 150, 100)});
  SceneObject& b = Solid(12, {Line_Of(100, 50, 100, 150)});
  Set_Object_Style(a, dashedLine, 0, 3);
  Set_Object_Style(b, dashedLine, 0, 1);
  Draw_Wire_Frames({&a, &b});
  Erase_Object(a);
  // Every row is lit, including the gaps the dashes left before.
  for (int y = 50; y <= 150; ++y)
    EXPECT_EQ(Pixel(100, y), 12) << y;
  LineSettingsType inForce;
  GetLineSettings(inForce);
  EXPECT_EQ(inForce.lineStyle, solidLine);
  EXPECT_EQ(inForce.thickness, 3);
}

TEST_F(EraseTest, ErasingDrawsOverTheLastPictureNotTheNewPosition) {
  SceneObject& a = Solid(10, {Line_Of(50, 100, 150, 100)});
  Draw_Wire_Frames({&a});
  Move_Object(a, 0, -10, 0);  // 100 pixels down, not drawn yet
  // Works on the stored projections, which Move_Object has not changed; projecting anew would
  // black out row 200 and leave row 100 lit.
  Erase_Object(a);
  EXPECT_TRUE(Lit_Pixels().empty());
}

TEST_F(EraseTest, WithWireFrameOffEveryFaceIsFilledInTheBackground) {
  SceneObject* obj = nullptr;
  Create_Object(obj);
  Set_Face_Style(solidFill, 9, solidFill, 11);
  Add_Polygon(
      std::array{At_Pixel(100, 100), At_Pixel(200, 100), At_Pixel(200, 200), At_Pixel(100, 200)});
  Fill_Polygon(obj->polygons.front(), 2);
  ASSERT_EQ(Pixel(150, 150), 11);
  Set_Modes(true, false);
  Erase_Object(*obj);
  EXPECT_TRUE(Lit_Pixels().empty());
  EXPECT_EQ(obj->polygons.front().colour1, 9);
}

// Polygons made by hand, with corners at given screen points.
class FillTest : public DrawTest {
 protected:
  // The polygon points into corners_, so it is valid until the next Make_Polygon, which clears the
  // list. push_front puts the corners in the reverse of the given order.
  Polygon Make_Polygon(const std::vector<PointType>& points) {
    corners_.clear();
    for (const PointType& p : points) {
      Vertex v;
      // Half a pixel is added so that truncation gives back exactly p; depth 10 is beyond the near
      // limit.
      v.projected = {p.x + 0.5, p.y + 0.5, 10};
      corners_.push_front(v);
    }
    Polygon polygon;
    polygon.colour1 = 4;
    polygon.pattern1 = solidFill;
    polygon.colour2 = 6;
    polygon.pattern2 = solidFill;
    for (Vertex& v : corners_)
      polygon.corners.push_back(&v);
    return polygon;
  }

 private:
  std::forward_list<Vertex> corners_;
};

TEST_F(FillTest, AFilledPolygonHasItsOutlineInTheBackgroundColour) {
  // A lit background shows the outline.
  const PointType page[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  SetFillStyle(solidFill, 7);
  SetColor(7);
  FillPoly(4, page);
  struct Case {
    int side, inside;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 6}}) {
    SCOPED_TRACE(c.side);
    const Polygon square = Make_Polygon({{200, 100}, {100, 100}, {100, 200}, {200, 200}});
    Fill_Polygon(square, c.side);
    EXPECT_EQ(Pixel(150, 150), c.inside);
    // On the outline: colour 0 on the page painted 7. One pixel further out, column 99 is
    // untouched.
    EXPECT_EQ(Pixel(100, 150), 0);
    EXPECT_EQ(Pixel(150, 200), 0);
    EXPECT_EQ(Pixel(99, 150), 7);
  }
}

TEST_F(FillTest, TwoCornersDrawALineInColourOneForEitherSide) {
  // colour2 is 6, yet both sides must give 4, the first colour.
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    ClearDevice();
    Fill_Polygon(Make_Polygon({{100, 100}, {200, 150}}), side);
    EXPECT_EQ(Pixel(100, 100), 4);
    EXPECT_EQ(Pixel(200, 150), 4);
  }
}

TEST_F(FillTest, FewerThanTwoCornersDrawNothing) {
  // Must survive both calls, which end before they set a colour.
  SetColor(9);
  Fill_Polygon(Make_Polygon({}), 1);
  Fill_Polygon(Make_Polygon({{100, 100}}), 2);
  EXPECT_TRUE(Lit_Pixels().empty());
  EXPECT_EQ(GetColor(), 9);
}

TEST_F(FillTest, MoreThan255CornersAreFilled) {
  std::vector<PointType> circle;
  for (int i = 0; i < 300; ++i) {
    const double a = 2 * std::numbers::pi * i / 300;
    circle.push_back(
        {static_cast<int>(320 + 100 * std::cos(a)), static_cast<int>(240 + 100 * std::sin(a))});
  }
  // Made by hand, since Add_Polygon takes at most 255 points.
  const Polygon polygon = Make_Polygon(circle);
  ASSERT_EQ(polygon.count(), 300u);
  Fill_Polygon(polygon, 1);
  // The centre and a point 70 to its right lie within the radius of 100; (320, 100) is 140 above
  // the centre, outside.
  EXPECT_EQ(Pixel(320, 240), 4);
  EXPECT_EQ(Pixel(390, 240), 4);
  EXPECT_EQ(Pixel(320, 100), 0);
}

}  // namespace
