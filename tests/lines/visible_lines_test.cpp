// The lines a hidden-line view shows, found exactly from what the painter
// painted: which lines, which parts, where they end.
#include "lines/visible_lines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "hidden/faces.h"
#include "hidden/painter.h"
#include "lines/scene_lines.h"
#include "models/load_models.h"
#include "pictures/plot_paths.h"
#include "platform/graphics.h"
#include "scene/build.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/hidden/support.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/viewer_start.h"

namespace {

using LinesTest = GraphicsTest;

void Add_Solid(const std::vector<std::vector<Vec3>>& faces) {
  SceneObject* obj = nullptr;
  Create_Object(obj);
  for (const std::vector<Vec3>& face : faces)
    Add_Polygon(face);
}

// A cube of side 6 about the origin, every face wound counter-clockwise
// seen from outside.
void Add_Cube() {
  Add_Solid({{{-3, -3, 3}, {3, -3, 3}, {3, 3, 3}, {-3, 3, 3}},
             {{-3, -3, -3}, {-3, 3, -3}, {3, 3, -3}, {3, -3, -3}},
             {{3, -3, -3}, {3, 3, -3}, {3, 3, 3}, {3, -3, 3}},
             {{-3, -3, -3}, {-3, -3, 3}, {-3, 3, 3}, {-3, 3, -3}},
             {{-3, 3, -3}, {-3, 3, 3}, {3, 3, 3}, {3, 3, -3}},
             {{-3, -3, -3}, {3, -3, -3}, {3, -3, 3}, {-3, -3, 3}}});
}

PicturePoint Screen(Vec3 p) {
  Project_Point(p);
  return {p.x, p.y};
}

double Length(const std::vector<PictureSegment>& segments) {
  double length = 0;
  for (const PictureSegment& s : segments)
    length += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
  return length;
}

double Length_Between(Vec3 a, Vec3 b) {
  const PicturePoint p = Screen(a);
  const PicturePoint q = Screen(b);
  return std::hypot(q.x - p.x, q.y - p.y);
}

std::vector<PlotSegment> On_Paper(const std::vector<PictureSegment>& segments) {
  std::vector<PlotSegment> out;
  out.reserve(segments.size());
  for (const PictureSegment& s : segments)
    out.push_back({{s.a.x, s.a.y}, {s.b.x, s.b.y}});
  return out;
}

TEST_F(LinesTest, CubeSeenCornerOnShowsNineLinesAndHidesThree) {
  Set_Viewpoint(12, 12, 12);
  Set_View_Orientation({-1, -1, -1}, {0, 1, 0});
  Add_Cube();
  const SceneLines scene = Lines_Of_Scene();
  EXPECT_EQ(scene.lines.visible.size(), 9U);
  EXPECT_EQ(scene.lines.hidden.size(), 3U);
  // Every visible line whole: the three at the near corner, the six of the outline.
  double expected = 0;
  for (const Vec3 end : {Vec3{-3, 3, 3}, Vec3{3, -3, 3}, Vec3{3, 3, -3}})
    expected += Length_Between({3, 3, 3}, end);
  const Vec3 outline[] = {{-3, 3, 3},  {-3, 3, -3}, {3, 3, -3},
                          {3, -3, -3}, {3, -3, 3},  {-3, -3, 3}};
  for (int k = 0; k < 6; ++k)
    expected += Length_Between(outline[k], outline[(k + 1) % 6]);
  EXPECT_NEAR(Length(scene.lines.visible), expected, 1e-6);
  // In pixels as paper millimetres: a pixel is far more than the join.
  const std::size_t paths = Plot_Paths(On_Paper(scene.lines.visible)).size();
  EXPECT_GE(paths, 1U);
  EXPECT_LE(paths, 3U);
  EXPECT_EQ(Plot_Paths(On_Paper(scene.lines.hidden)).size(), 2U);
}

// A square nearer the eye over a quarter of a farther one: the far square's
// lines end exactly where they pass under the near one's outline, which
// projects onto the screen's centre lines (x = 0 and y = 0 in the world).
TEST_F(LinesTest, OverlappingSquaresEndAtTheExactCrossings) {
  Add_Solid({{{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}});
  Add_Solid({{{0, 0, 5}, {8, 0, 5}, {8, 8, 5}, {0, 8, 5}}});
  const SceneLines scene = Lines_Of_Scene();
  const double cx = View().Centre_X;
  const double cy = View().Centre_Y;
  const PicturePoint farCorner = Screen({4, 4, 0});
  int crossings = 0;
  for (const PictureSegment& s : scene.lines.visible) {
    for (const PicturePoint p : {s.a, s.b}) {
      if (std::abs(p.x - farCorner.x) < 1e-9 && std::abs(p.y - cy) < 1e-9) ++crossings;
      if (std::abs(p.y - farCorner.y) < 1e-9 && std::abs(p.x - cx) < 1e-9) ++crossings;
      // No visible end inside the near square.
      EXPECT_FALSE(p.x > cx + 1e-9 && p.y < cy - 1e-9 && p.x < farCorner.x - 1e-9 &&
                   p.y > farCorner.y + 1e-9);
    }
  }
  EXPECT_EQ(crossings, 2);
  // The far square's two hidden pieces: a quarter of its outline.
  EXPECT_NEAR(Length(scene.lines.hidden), 2 * (farCorner.x - cx), 1e-6);
}

// Two faces of one solid meet at an edge: it is one line, once.
TEST_F(LinesTest, SharedEdgeIsOneLine) {
  Add_Solid({{{-6, -3, 0}, {0, -3, 2}, {0, 3, 2}, {-6, 3, 0}},
             {{0, -3, 2}, {6, -3, 0}, {6, 3, 0}, {0, 3, 2}}});
  const SceneLines scene = Lines_Of_Scene();
  EXPECT_EQ(scene.lines.visible.size(), 7U);
  EXPECT_TRUE(scene.lines.hidden.empty());
  // Its ends are the two odd points of the outline: one path.
  EXPECT_EQ(Plot_Paths(On_Paper(scene.lines.visible)).size(), 1U);
}

// Two faces that pierce each other are split by the painter along one's
// plane; the split makes no line, though the picture outlines the pieces.
TEST_F(LinesTest, SplitMakesNoLineAlongTheCut) {
  Add_Solid({{{-5, -2, 0}, {5, -2, 0}, {5, 2, 0}, {-5, 2, 0}}});
  Add_Solid({{{-2, -5, -4}, {2, -5, -4}, {2, 5, 4}, {-2, 5, 4}}});
  PaintCounts counts;
  FaceList list;
  for (SceneObject* obj : Scene_Objects())
    Collect_Faces(list, *obj);
  Draw_Hidden(std::move(list), counts);
  ASSERT_GT(counts.splitsOfP + counts.splitsOfQ, 0) << "the faces are split";
  const SceneLines scene = Lines_Of_Scene();
  const double cy = View().Centre_Y;
  for (const PictureSegment& s : scene.lines.visible) {
    EXPECT_FALSE(std::abs(s.a.y - cy) < 1e-6 && std::abs(s.b.y - cy) < 1e-6)
        << "a line along the cut from " << s.a.x << " to " << s.b.x;
  }
  // The near half of the tilted face hides the middle of the flat one's
  // long sides; all eight sides show at least in part.
  EXPECT_GE(scene.lines.visible.size(), 8U);
}

// A painted face fed to the record by hand: its corners (picture x, y and
// depth) and its sides' edges.
struct HandFace {
  std::vector<Vertex> vertices;
  Polygon polygon;
  std::vector<const Edge*> sides;

  // Sheared (y + x / 2), so that no side runs along an axis.
  HandFace(const std::vector<Vec3>& corners, std::vector<const Edge*> edges)
      : vertices(corners.size()), sides(std::move(edges)) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const Vec3& c = corners[k];
      vertices[k].projected = {c.x, c.y + c.x / 2, c.z};
      polygon.corners.push_back(&vertices[k]);
    }
  }
};

// Along a silhouette lies the side of a model's face painted after it, as a
// nearer face just inside a silhouette touches it: the line there is hidden
// only when it lies deeper than that face, with the slack the hidden-line
// view leaves its line pixels; a line drawn whatever the eye sees is hidden
// by the outline as before.
TEST(LinesOnOutlines, ALaterFaceAlongASilhouetteHidesItOnlyWhenTheLineIsDeeper) {
  struct Case {
    EdgeKind kind;
    double coverNear;
    double coverFar;
    double hidden;  // the share of the line along the cover's side: half of it
  };
  const Case cases[] = {
      {EdgeKind::smooth, 19, 19.5, 0},    // about as deep as the line (20)
      {EdgeKind::smooth, 20.5, 21, 0},    // behind it: painted later all the same
      {EdgeKind::smooth, 10, 10.5, 0.5},  // well in front
      {EdgeKind::crease, 19, 19.5, 0.5},  // a crease: the outline covers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.coverFar);
    Edge edge;
    edge.kind = c.kind;
    // The edge's two faces, seen from either side, then the cover.
    HandFace away({{10, 30, 22}, {10, 10, 20}, {50, 10, 20}}, {nullptr, nullptr, &edge});
    HandFace toward({{50, 10, 20}, {10, 10, 20}, {30, -20, 21}}, {nullptr, &edge, nullptr});
    HandFace cover({{20, 10, c.coverNear}, {40, 10, c.coverNear}, {30, 30, c.coverFar}},
                   {nullptr, nullptr, nullptr});
    PaintRecord record;
    record.Drawing_Starts(3);
    const FaceName names[] = {{nullptr, 1, ""}, {nullptr, 2, ""}, {nullptr, 3, ""}};
    HandFace* faces[] = {&away, &toward, &cover};
    for (int f = 0; f < 3; ++f) {
      record.Scan(f + 1, names[f]);
      for (int later = f + 1; later < 3; ++later)
        record.Compare(names[f], names[later], {});
      FacePaint paint;
      paint.outlined = false;
      paint.side = f == 1 ? 2 : 1;
      record.Paint_Sides(names[f], faces[f]->polygon, paint, faces[f]->sides.data());
    }
    const VisibleLines lines = Find_Visible_Lines(record, 640, 480);
    const double length = std::hypot(40, 20);
    EXPECT_NEAR(Length(lines.hidden), c.hidden * length, 1e-9);
    EXPECT_NEAR(Length(lines.visible), (1 - c.hidden) * length, 1e-9);
  }
}

using StartSceneTest = ViewerSceneTest;

// The start scene has no split: its lines are the lines of its "H" view,
// to a pixel. A line pixel is one the view paints in colour 0: painted over
// two backgrounds, it is the same on both.
Picture Hidden_Line_View_Over(int background) {
  ClearViewPort();
  SetColor(background);
  SetFillStyle(solidFill, background);
  const PointType all[] = {
      {-1, -1}, {GetMaxX() + 1, -1}, {GetMaxX() + 1, GetMaxY() + 1}, {-1, GetMaxY() + 1}};
  FillPoly(4, all);
  Set_Modes(true, true);
  Redraw_All();
  Set_Modes(false, true);
  return Painted_Picture();
}

// Every line pixel of the scene's "H" view within a pixel of a line of
// scene, and every line of scene over line pixels.
void Expect_The_Lines_Of_The_View(const SceneLines& scene, long fewestPixels) {
  const Picture over7 = Hidden_Line_View_Over(7);
  const Picture over8 = Hidden_Line_View_Over(8);
  const Picture& picture = over7;
  const auto line_pixel = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height && over7.At(x, y) == 0 &&
           over8.At(x, y) == 0;
  };
  const auto distance_to_lines = [&](double x, double y) {
    double best = 1e9;
    for (const PictureSegment& s : scene.lines.visible) {
      const double dx = s.b.x - s.a.x;
      const double dy = s.b.y - s.a.y;
      const double t =
          std::clamp(((x - s.a.x) * dx + (y - s.a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      best = std::min(best, std::hypot(s.a.x + dx * t - x, s.a.y + dy * t - y));
    }
    return best;
  };
  long linePixels = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!line_pixel(x, y)) continue;
      ++linePixels;
      // Within a pixel of the square the pixel stands for.
      EXPECT_LE(distance_to_lines(x + 0.5, y + 0.5), 1 + std::sqrt(0.5))
          << "line pixel " << x << ", " << y;
    }
  }
  EXPECT_GT(linePixels, fewestPixels);
  long samples = 0;
  for (const PictureSegment& s : scene.lines.visible) {
    const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    for (int step = 0; step <= static_cast<int>(length * 2); ++step) {
      const double d = step * 0.5;
      const double x = s.a.x + (s.b.x - s.a.x) * d / length;
      const double y = s.a.y + (s.b.y - s.a.y) * d / length;
      bool over = false;
      for (int oy = -1; oy <= 1 && !over; ++oy) {
        for (int ox = -1; ox <= 1 && !over; ++ox)
          over = line_pixel(static_cast<int>(x) + ox, static_cast<int>(y) + oy);
      }
      EXPECT_TRUE(over) << "the line at " << x << ", " << y << " is over no line pixel";
      ++samples;
    }
  }
  EXPECT_GT(samples, fewestPixels);
}

TEST_F(StartSceneTest, LinesAreThoseOfTheHiddenLineView) {
  const SceneLines scene = Lines_Of_Scene();
  EXPECT_EQ(scene.forcedPaints, 0);
  Expect_The_Lines_Of_The_View(scene, 1000);
}

// A model's lines are its outline, creases and borders: a cube of twelve
// triangles seen face on shows its front square, never a triangle's diagonal,
// and hides the back square and the four edges between.
TEST(ModelLines, CubeOfTrianglesShowsItsCreasesAndNoDiagonal) {
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const std::string files[] = {std::string(SOLIDS_TEST_DATA) + "/cube.stl"};
  ASSERT_TRUE(Load_Model_Files(files, models, message, warnings)) << message;
  MemoryDisplay display("vga");
  Start_Viewer(display, models);
  const SceneLines scene = Lines_Of_Scene();
  EXPECT_EQ(scene.lines.visible.size(), 4U);
  EXPECT_EQ(scene.lines.hidden.size(), 8U);
  for (const PictureSegment& s : scene.lines.visible) {
    EXPECT_TRUE(std::abs(s.a.x - s.b.x) < 1e-6 || std::abs(s.a.y - s.b.y) < 1e-6)
        << "a diagonal from " << s.a.x << ", " << s.a.y << " to " << s.b.x << ", " << s.b.y;
  }
  Stop_Memory_Graphics();
}

// A model turned so that its creases, outline and hidden parts all show
// (the L prism, whose cutting makes seams): the lines of its "H" view.
TEST(ModelLines, TurnedPrismLinesAreThoseOfItsHiddenLineView) {
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const std::string files[] = {std::string(SOLIDS_TEST_DATA) + "/l_prism.off"};
  ASSERT_TRUE(Load_Model_Files(files, models, message, warnings)) << message;
  MemoryDisplay display("vga");
  Start_Viewer(display, models);
  for (SceneObject* obj : Scene_Objects())
    Rotate_Object(*obj, {0.5, 0.7, 0.1}, {0, 0, 0}, {0, 0, 0});
  const SceneLines scene = Lines_Of_Scene();
  EXPECT_EQ(scene.forcedPaints, 0);
  Expect_The_Lines_Of_The_View(scene, 200);
  Stop_Memory_Graphics();
}

}  // namespace
