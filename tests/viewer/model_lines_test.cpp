// What a model's two views draw: the wire-frame its lines and silhouettes,
// the hidden-line view its faces filled alone, then their lines in colour 0;
// never a diagonal of the file or a seam of our own cutting; silhouettes that
// follow the eye, and an erase that takes away exactly what was drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "hidden/face_paint.h"
#include "hidden/painter.h"
#include "models/load_models.h"
#include "scene/silhouettes.h"
#include "tests/models/build_fixture.h"
#include "viewer/paint_steps.h"
#include "viewer/paint_trace.h"

namespace {

// A cube of side 2 stored as 12 triangles, counter-clockwise seen from outside.
const std::string triangleCube =
    "OFF\n8 12 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
    "3 0 3 2\n3 0 2 1\n3 4 5 6\n3 4 6 7\n3 0 1 5\n3 0 5 4\n"
    "3 3 7 6\n3 3 6 2\n3 0 4 7\n3 0 7 3\n3 1 2 6\n3 1 6 5\n";

// A sphere of quads (triangles at the poles), `around` by `down`.
std::string Sphere(int around, int down) {
  std::ostringstream off;
  off << "OFF\n" << 2 + around * (down - 1) << ' ' << around * down << " 0\n0 0 1\n0 0 -1\n";
  for (int j = 1; j < down; ++j) {
    const double theta = M_PI * j / down;
    for (int i = 0; i < around; ++i) {
      const double phi = 2 * M_PI * i / around;
      off << std::sin(theta) * std::cos(phi) << ' ' << std::sin(theta) * std::sin(phi) << ' '
          << std::cos(theta) << '\n';
    }
  }
  const auto at = [&](int ring, int i) { return 2 + (ring - 1) * around + (i % around); };
  for (int i = 0; i < around; ++i) {
    off << "3 0 " << at(1, i) << ' ' << at(1, i + 1) << '\n';
    for (int j = 1; j + 1 < down; ++j)
      off << "4 " << at(j, i) << ' ' << at(j + 1, i) << ' ' << at(j + 1, i + 1) << ' '
          << at(j, i + 1) << '\n';
    off << "3 1 " << at(down - 1, i + 1) << ' ' << at(down - 1, i) << '\n';
  }
  return off.str();
}

class ModelLinesTest : public ModelBuildTest {
 protected:
  void SetUp() override {
    ModelBuildTest::SetUp();
    Set_Hidden_Painter(&Draw_Hidden_Objects);
    Set_Centre(320, 240);
  }

  SceneObject& Build_Bytes(const std::string& off, const ModelLook& look = {}) {
    std::string message;
    std::vector<std::string> warnings;
    const std::vector<ModelBytes> files = {{"m.off", off}};
    EXPECT_TRUE(Load_Model_Bytes(files, models_, message, warnings, look)) << message;
    return Build(models_.at(0));
  }

  // The eye at eye, looking at the origin.
  static void Look_From(const Vec3& eye) {
    Set_Viewpoint(eye.x, eye.y, eye.z);
    Set_View_Orientation({-eye.x, -eye.y, -eye.z}, {0, 1, 0});
  }

  static void Hidden_View() {
    Set_Modes(true, true);
    ClearDevice();
    Redraw_All();
  }
  static void Wire_Frame() {
    Set_Modes(false, true);
    ClearDevice();
    Redraw_All();
  }

  // The pixels of e's middle half as drawn: how many of them are in colour 0.
  static std::pair<int, int> Black_Of_Middle(const Edge& e) {
    const PointType a = Screen_Point(*e.end1);
    const PointType b = Screen_Point(*e.end2);
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    int black = 0;
    int all = 0;
    for (int s = steps / 4; s <= 3 * steps / 4; ++s) {
      const double t = steps == 0 ? 0 : static_cast<double>(s) / steps;
      const int x = static_cast<int>(std::lround(a.x + t * (b.x - a.x)));
      const int y = static_cast<int>(std::lround(a.y + t * (b.y - a.y)));
      ++all;
      if (GetPixel(x, y) == 0) ++black;
    }
    return {black, all};
  }

  std::vector<Model> models_;
};

TEST_F(ModelLinesTest, ACubeOfTrianglesCornerOnShowsItsEdgesAndNoDiagonal) {
  Look_From({30, 26, 34});
  SceneObject& cube = Build_Bytes(triangleCube);
  // The wire-frame: the 12 edges of the cube, hidden ones too, no diagonal.
  display_.Start_Recording();
  Wire_Frame();
  int lines = 0;
  for (const std::string& call : display_.Calls())
    lines += call.starts_with("Line ") ? 1 : 0;
  EXPECT_EQ(lines, 12);
  // The hidden-line view: the 9 edges in sight are lines over the filled
  // faces, the diagonals and the 3 hidden edges are not (a hidden one may
  // pass under one in sight for a stretch).
  Hidden_View();
  int shown = 0;
  for (const Edge& e : cube.edges) {
    const auto [black, all] = Black_Of_Middle(e);
    ASSERT_GT(all, 5);
    if (black == all) {
      ++shown;
      EXPECT_EQ(e.kind, EdgeKind::crease);
    }
  }
  EXPECT_EQ(shown, 9);
  // No tone of a face is colour 0: inside the cube, black is a line.
  for (const std::string& call : display_.Calls()) {
    if (call.starts_with("SetFillShade")) {
      EXPECT_FALSE(call.ends_with(" 0")) << call;
    }
  }
}

TEST_F(ModelLinesTest, ASphereShowsOnlyItsOutlineInBothViews) {
  Look_From({0, 0, 60});
  SceneObject& sphere = Build_Bytes(Sphere(32, 16));
  display_.Start_Recording();
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "wire-frame");
    display_.Clear_Calls();
    if (hidden) {
      Hidden_View();
    } else {
      Wire_Frame();
    }
    double cx = 0;
    double cy = 0;
    double radius = 0;
    {
      int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
      for (const Vertex& v : sphere.vertices) {
        const PointType p = Screen_Point(v);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
      cx = (minX + maxX) / 2.0;
      cy = (minY + maxY) / 2.0;
      radius = (maxX - minX) / 2.0;
    }
    ASSERT_GT(radius, 50);
    ASSERT_LT(cx + radius, 600);
    // Lit in the wire-frame, black over the sphere's disc: no line pixel but
    // near the outline.
    int lines = 0;
    for (int y = 0; y < 460; ++y) {
      for (int x = 0; x < 640; ++x) {
        const double r = std::hypot(x - cx, y - cy);
        const int colour = GetPixel(x, y);
        const bool line = hidden ? colour == 0 : colour != 0;
        if (line && r < radius - 3)
          ADD_FAILURE() << x << "," << y << " at " << r << " of " << radius;
        lines += colour != 0 && r > radius - 3 ? 1 : 0;
      }
    }
    // The lines the view drew all lie on the outline.
    int drawn = 0;
    for (const std::string& call : display_.Calls()) {
      if (!call.starts_with("Line ")) continue;
      std::istringstream in(call.substr(5));
      int x1, y1, x2, y2;
      in >> x1 >> y1 >> x2 >> y2;
      ++drawn;
      EXPECT_GT(std::hypot(x1 - cx, y1 - cy), radius - 3) << call;
    }
    EXPECT_GT(drawn, 20);
    if (!hidden) {
      EXPECT_GT(lines, 200);
    }
  }
}

TEST_F(ModelLinesTest, ABevelIsACreaseAt40DegreesAndNotAt50) {
  const std::string bevelledBox =
      "OFF\n10 7 0\n0 0 0\n2 0 0\n2 1 0\n1 2 0\n0 2 0\n0 0 2\n2 0 2\n2 1 2\n1 2 2\n0 2 2\n"
      "5 4 3 2 1 0\n5 5 6 7 8 9\n"
      "4 0 1 6 5\n4 1 2 7 6\n4 2 3 8 7\n4 3 4 9 8\n4 4 0 5 9\n";
  for (const auto& [angle, expected] : {std::pair{40.0, 15}, std::pair{50.0, 13}}) {
    SCOPED_TRACE(angle);
    SceneObject* box = &Build_Bytes(bevelledBox, {angle, false});
    display_.Start_Recording();
    display_.Clear_Calls();
    Wire_Frame();
    int lines = 0;
    for (const std::string& call : display_.Calls())
      lines += call.starts_with("Line ") ? 1 : 0;
    EXPECT_EQ(lines, expected);
    Delete_Object(box);
  }
}

// The distance of pixel p from the segment a-b (screen).
double Distance(const PointType& p, const PointType& a, const PointType& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Every Line of calls runs along an edge of obj drawn as a line in this view
// (a part of one, for a piece of a face); how many there are.
int Lines_Along_Drawn_Edges(const std::vector<std::string>& calls, const SceneObject& obj) {
  int lines = 0;
  for (const std::string& call : calls) {
    if (!call.starts_with("Line ")) continue;
    std::istringstream in(call.substr(5));
    PointType from;
    PointType to;
    in >> from.x >> from.y >> to.x >> to.y;
    ++lines;
    bool along = false;
    for (const Edge& e : obj.edges) {
      const PointType a = Screen_Point(*e.end1);
      const PointType b = Screen_Point(*e.end2);
      along = along || (Is_Drawn_Line(e) && Distance(from, a, b) < 1.5 && Distance(to, a, b) < 1.5);
    }
    EXPECT_TRUE(along) << call;
  }
  return lines;
}

int Count_Calls(const std::vector<std::string>& calls, const std::string& name) {
  int n = 0;
  for (const std::string& call : calls)
    n += call.starts_with(name + " ") ? 1 : 0;
  return n;
}

TEST_F(ModelLinesTest, TheLPrismShowsNoSeam) {
  std::string lPrism;
  {
    std::ifstream in(std::string(SOLIDS_TEST_DATA) + "/l_prism.off");
    lPrism.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Its L ends in sight, cut into triangles.
  Look_From({18, 28, 48});
  SceneObject& prism = Build_Bytes(lPrism);
  display_.Start_Recording();
  Hidden_View();
  EXPECT_GT(Lines_Along_Drawn_Edges(display_.Calls(), prism), 10);
  for (const Edge& e : prism.edges)
    EXPECT_FALSE(e.kind == EdgeKind::seam && Is_Drawn_Line(e));
}

TEST_F(ModelLinesTest, ASplitFaceShowsNoLineAlongItsCut) {
  // Two squares through each other: the painter splits one along the other.
  const std::string crossing =
      "OFF\n8 2 0\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\n0 -1 -1\n0 1 -1\n0 1 1\n0 -1 1\n"
      "4 0 1 2 3\n4 4 5 6 7\n";
  Look_From({20, 12, 40});
  SceneObject& squares = Build_Bytes(crossing);
  display_.Start_Recording();
  Hidden_View();
  EXPECT_GT(Count_Calls(display_.Calls(), "FillOnly"), 2);  // a piece or more
  EXPECT_EQ(Lines_Along_Drawn_Edges(display_.Calls(), squares) > 0, true);
}

TEST_F(ModelLinesTest, AFineMeshKeepsItsOutlineWhereNearerFacesOnlyTouchIt) {
  // Faces of three pixels or so, foreshortened to less than one next to the
  // outline: those just inside it lie nearer and are painted after it, their
  // rounded corners on its very pixels (they used to take 19 ends in 20).
  Look_From({0, 0, 60});
  Build_Bytes(Sphere(128, 64));
  display_.Start_Recording();
  Hidden_View();
  const std::vector<std::string> calls = display_.Calls();
  int ends = 0;
  int black = 0;
  for (const std::string& call : calls) {
    if (!call.starts_with("Line ")) continue;
    std::istringstream in(call.substr(5));
    int x1, y1, x2, y2;
    in >> x1 >> y1 >> x2 >> y2;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      ++ends;
      black += GetPixel(x, y) == 0 ? 1 : 0;
    }
  }
  ASSERT_GT(ends, 400);
  const int keeping = Count_Calls(calls, "FillOnlyKeeping");
  EXPECT_GT(keeping, 50);
  // The ends of the outline's sides are line pixels still, all but one in a hundred at most.
  EXPECT_GE(black, ends * 99 / 100) << black << " of " << ends;
  // Watched, the same drawing, its trace naming each such fill.
  int named = 0;
  PaintTrace trace([&](std::string_view line) {
    named += line.find(" FillOnlyKeeping ") != std::string_view::npos ? 1 : 0;
  });
  Watch_Painter(&trace);
  display_.Clear_Calls();
  Hidden_View();
  Watch_Painter(nullptr);
  EXPECT_EQ(display_.Calls(), calls);
  EXPECT_EQ(named, keeping);
}

TEST_F(ModelLinesTest, SilhouettesFollowTheEyeAndAnEraseTakesAwayWhatWasDrawn) {
  Look_From({0, 0, 60});
  SceneObject& sphere = Build_Bytes(Sphere(24, 12));
  Wire_Frame();
  std::set<const Edge*> before;
  for (const Edge& e : sphere.edges) {
    if (e.shown) before.insert(&e);
  }
  // The eye turns: the outline is other edges now, but the erase takes away
  // those drawn, and nothing is left of them.
  Look_From({40, 30, 30});
  Erase_Object(sphere);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(GetPixel(x, y), 0) << x << "," << y;
  }
  Draw_Object(sphere);
  std::set<const Edge*> after;
  for (const Edge& e : sphere.edges) {
    if (e.shown) after.insert(&e);
  }
  EXPECT_GT(after.size(), 20u);
  EXPECT_NE(after, before);
  Erase_Object(sphere);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(GetPixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(ModelLinesTest, TheShadesOfFiveModelsLeaveAColourForTheFaceInHand) {
  // The five models' face styles: colours 1 to 10, each shaded in two forms.
  for (int i = 1; i <= 10; ++i) {
    Set_Face_Style(1, static_cast<std::uint8_t>(i), 1, static_cast<std::uint8_t>(i));
    Build_Bytes(triangleCube);
  }
  const int free = Highlight_Colour(*Screen().adapter);
  EXPECT_EQ(free, 15);
  for (const auto& obj : Object_List()) {
    for (const Polygon& p : obj->polygons) {
      const ShadeColours forms = Shade_Colours(p.colour1, *Screen().adapter);
      EXPECT_NE(forms.dark, free);
      EXPECT_NE(forms.bright, free);
      EXPECT_NE(forms.dark, 0);
    }
  }
}

}  // namespace
