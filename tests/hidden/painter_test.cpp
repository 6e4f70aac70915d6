// The painter: the sort's order (ties included), and what it draws, moves and
// splits for small scenes built by hand.
#include "hidden/painter.h"

#include <string>
#include <utility>
#include <vector>

#include "geometry/view.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "tests/hidden/support.h"
#include "tests/support/random_scenes.h"

namespace {

struct SortCase {
  const char* name;
  std::vector<Real> keys;  // maxZ of the faces A, B, C... from the head
  std::string order;       // the sorted list from the head
};

TEST(SortFacesTest, FarthestFirstWithTheTiesOfThePartition) {
  const std::vector<SortCase> cases = {
      {"empty", {}, ""},
      {"one", {4}, "A"},
      {"distinct", {3, 1, 2}, "ACB"},
      {"twoEqual", {2, 2}, "AB"},
      {"threeEqual", {2, 2, 2}, "ABC"},
      // A stable sort would keep ABCD; the partition's swaps do not.
      {"fourEqual", {2, 2, 2, 2}, "BADC"},
      {"fiveEqual", {2, 2, 2, 2, 2}, "BACED"},
      {"mixed", {1, 3, 2, 3}, "BDCA"},
      // Only the middle key as the pivot puts D before C here.
      {"mixedTiesAfterThePivot", {1, 3, 2, 2}, "BDCA"},
  };
  for (const SortCase& c : cases) {
    std::vector<Polygon> polygons(c.keys.size());
    FaceList list;
    for (std::size_t i = c.keys.size(); i-- > 0;) {
      auto f = std::make_unique<FaceEntry>();
      f->polygon = &polygons[i];
      f->minZ = 1.0;  // nothing to clip
      f->maxZ = c.keys[i];
      f->next = std::move(list);
      list = std::move(f);
    }
    CutStore store;
    Sort_Faces(list, store);
    std::string order;
    for (const FaceEntry* f = list.get(); f != nullptr; f = f->next.get())
      order += static_cast<char>('A' + (f->polygon - polygons.data()));
    EXPECT_EQ(order, c.order) << c.name;
  }
}

TEST(SortFacesTest, SortsFarMoreThanTwoThousandFaces) {
  constexpr int faces = 5000;
  Random random(5);
  std::vector<Polygon> polygons(faces);
  FaceList list;
  for (Polygon& p : polygons) {
    auto f = std::make_unique<FaceEntry>();
    f->polygon = &p;
    f->minZ = 1.0;
    f->maxZ = 1.0 + random.Below(50);  // many ties
    f->next = std::move(list);
    list = std::move(f);
  }
  CutStore store;
  Sort_Faces(list, store);
  std::vector<bool> seen(faces, false);
  int count = 0;
  Real previous = 1e9;
  for (const FaceEntry* f = list.get(); f != nullptr; f = f->next.get()) {
    ++count;
    EXPECT_LE(f->maxZ, previous);
    previous = f->maxZ;
    seen[static_cast<std::size_t>(f->polygon - polygons.data())] = true;
  }
  EXPECT_EQ(count, faces);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), faces);
}

class PainterTest : public GraphicsTest {
 protected:
  // Collects the faces of the objects into one list, as Redraw_All does, and
  // draws them on a cleared page.
  PaintCounts Paint(std::initializer_list<SceneObject*> objects) {
    ClearDevice();
    display.Clear_Calls();
    FaceList list;
    for (SceneObject* obj : objects)
      Collect_Faces(list, *obj);
    PaintCounts counts;
    Draw_Hidden(std::move(list), counts);
    return counts;
  }
  std::vector<int> Painted() const { return Painted_Colours(display.Calls()); }
  // The colour on the screen where the world point p is seen.
  static int Colour_At(Vec3 p) {
    Project_Point(p);
    ViewPortType port;
    GetViewSettings(port);
    const Framebuffer& screen = Screen();
    return screen.Pixel(screen.activePage, static_cast<int>(p.x) + port.x1,
                        static_cast<int>(p.y) + port.y1);
  }
};

TEST_F(PainterTest, AnEmptyListDrawsNothing) {
  const PaintCounts counts = Paint({});
  EXPECT_TRUE(Painted().empty());
  EXPECT_EQ(counts.drawn, 0);
  Draw_Hidden(nullptr);
  EXPECT_TRUE(Painted().empty());
}

TEST_F(PainterTest, OneFaceIsDrawnOnce) {
  SceneObject obj;
  Add_Face(obj, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, 9, 9);
  Paint({&obj});
  EXPECT_EQ(Painted(), std::vector<int>{9});
  EXPECT_EQ(Colour_At({0, 0, 0}), 9);
}

TEST_F(PainterTest, FacesApartOnTheScreenGoFarthestFirst) {
  SceneObject obj;
  // Added far, near: the list runs near, far; the sort turns it round.
  Add_Face(obj, {{-5, 0, -10}, {-3, 0, -10}, {-3, 2, -10}}, 4, 4);
  Add_Face(obj, {{3, 0, 0}, {5, 0, 0}, {5, 2, 0}}, 5, 5);
  const PaintCounts counts = Paint({&obj});
  EXPECT_EQ(Painted(), (std::vector<int>{4, 5}));
  EXPECT_EQ(counts.moves + counts.splitsOfQ + counts.splitsOfP, 0);
}

TEST_F(PainterTest, FacesInOnePlaneNeverConflict) {
  SceneObject obj;
  Add_Face(obj, {{-2, -2, 0}, {1, -2, 0}, {1, 1, 0}, {-2, 1, 0}}, 4, 4);
  // Within the tolerance of the first one's plane, a little nearer.
  Add_Face(obj, {{-1, -1, 0.005}, {2, -1, 0.005}, {2, 2, 0.005}, {-1, 2, 0.005}}, 5, 5);
  const PaintCounts counts = Paint({&obj});
  EXPECT_EQ(Painted(), (std::vector<int>{4, 5}));
  EXPECT_EQ(counts.overlapTests, 0);
  EXPECT_EQ(counts.moves + counts.splitsOfQ + counts.splitsOfP, 0);
}

TEST_F(PainterTest, FacesWhoseExtentsOnlyTouchKeepTheirSortedOrder) {
  SceneObject obj;
  // A steep face and, behind its plane, a square whose right side projects
  // onto exactly the column of the steep face's left side (both at -51.2
  // pixels from the centre). Their outlines touch, so only the strict test
  // of the extents keeps them apart; with equal maxZ the sort keeps the
  // steep face at the head.
  Add_Face(obj, {{-4, -4, 5}, {-4, 4, 5}, {8, 4, -20}, {8, -4, -20}}, 5, 5);
  Add_Face(obj, {{-10, -1, -20}, {-8, -1, -20}, {-8, 1, -20}, {-10, 1, -20}}, 4, 4);
  const PaintCounts counts = Paint({&obj});
  EXPECT_EQ(Painted(), (std::vector<int>{5, 4}));
  EXPECT_EQ(counts.moves + counts.splitsOfQ + counts.splitsOfP, 0);
}

struct EdgeOnCase {
  const char* name;
  std::vector<Vec3> head;  // sorted first: the larger maxZ
  std::vector<Vec3> other;
};

// The eye at (0, 0, 30) lies exactly in the plane x = 0 of one face, seen as
// a line; the other face reaches 0.005 across that plane, within the
// tolerance, and overlaps the line on the screen. The edge-on face is
// exempt: no conflict, nothing moved, the head drawn first.
TEST_F(PainterTest, AFaceSeenEdgeOnNeverConflictsWithAFaceOnOneSideOfIt) {
  const std::vector<EdgeOnCase> cases = {
      {"the eye in the plane of Q",
       {{-3, -3, -50}, {0.005, -3, -50}, {0.005, 3, 10}, {-3, 3, 10}},
       {{0, -1, 0}, {0, 1, 0}, {0, 1, -40}, {0, -1, -40}}},
      {"the eye in the plane of the head",
       {{0, -1, 0}, {0, 1, 0}, {0, 1, -30}, {0, -1, -30}},
       {{-0.005, -3, -20}, {3, -3, -20}, {3, 3, -20}, {-0.005, 3, -20}}},
  };
  for (const EdgeOnCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject obj;
    Add_Face(obj, c.head, 5, 5);
    Add_Face(obj, c.other, 4, 4);
    const PaintCounts counts = Paint({&obj});
    EXPECT_EQ(Painted(), (std::vector<int>{5, 4}));
    EXPECT_EQ(counts.moves + counts.splitsOfQ + counts.splitsOfP, 0);
  }
}

TEST_F(PainterTest, AFaceBehindTheHeadIsMovedToTheFront) {
  SceneObject obj;
  // A small square at depth 40, and a steep face over it whose far end lies
  // off to the side at depth 50: sorted first, but it must be drawn last.
  Add_Face(obj, {{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}}, 4, 4);
  Add_Face(obj, {{-4, -4, 5}, {-4, 4, 5}, {8, 4, -20}, {8, -4, -20}}, 5, 5);
  const PaintCounts counts = Paint({&obj});
  EXPECT_EQ(Painted(), (std::vector<int>{4, 5}));
  EXPECT_EQ(counts.moves, 1);
  EXPECT_EQ(counts.splitsOfQ + counts.splitsOfP, 0);
  EXPECT_EQ(Colour_At({0, 0, -3.33}), 5);
}

TEST_F(PainterTest, FacesThatPierceEachOtherAreSplit) {
  SceneObject obj;
  // A flat square at depth 30 and a face tilted through it, nearer above
  // the x axis and farther below it.
  Add_Face(obj, {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}}, 4, 4);
  Add_Face(obj, {{-2, -2, -5}, {2, -2, -5}, {2, 2, 5}, {-2, 2, 5}}, 5, 5);
  const PaintCounts counts = Paint({&obj});
  // The square is split along the tilted face's plane; its far piece is
  // moved before the tilted face and its near piece drawn after it.
  EXPECT_EQ(counts.splitsOfQ, 1);
  EXPECT_EQ(counts.moves, 1);
  EXPECT_EQ(Painted(), (std::vector<int>{4, 5, 4}));
  EXPECT_EQ(Colour_At({0, 1, 2.5}), 5);   // the tilted face, in front above
  EXPECT_EQ(Colour_At({0, -1, 0}), 4);    // the square, in front below
  EXPECT_EQ(Colour_At({-2.5, 1, 0}), 4);  // the square beside the other face
}

TEST_F(PainterTest, ACycleWithinTheToleranceIsBrokenAfter101Scans) {
  // Three strips in a cycle whose depths differ by about the tolerance: no
  // test asks for a split, and the moves go round until a head is drawn
  // regardless.
  Random random(7);
  SceneObject obj;
  std::uint8_t colour = 1;
  for (const std::vector<Vec3>& strip : Cyclic_Strips(random, 0.006)) {
    Add_Face(obj, strip, colour, colour);
    ++colour;
  }
  const PaintCounts counts = Paint({&obj});
  // 101 scans without a drawing, then the head is drawn regardless; the two
  // strips left no longer overlap in a cycle, and each is drawn by one scan.
  EXPECT_EQ(counts.forcedPaints, 1);
  EXPECT_EQ(counts.scans, 101 + 2);
  EXPECT_GT(counts.moves, 100);
  // Every face and every piece is drawn exactly once.
  EXPECT_EQ(counts.drawn, 3 + counts.splitsOfQ + counts.splitsOfP);
  EXPECT_EQ(static_cast<long>(Painted().size()), counts.drawn);
}

// Splits the face as Check_Side does, but keeps the piece on the eye's side
// of the plane in the face and links the far piece behind it, so that the
// face still conflicts with the one it was compared with.
bool Split_Keeping_The_Near_Piece(Plane plane, FaceNumber face, DrawingFaces& d) {
  if (!Check_Side(plane, face, d)) return false;
  const FaceNumber piece = d.next[face];
  std::swap(d.core[face].firstCorner, d.core[piece].firstCorner);
  std::swap(d.core[face].corners, d.core[piece].corners);
  d.Measure(face);
  d.Measure(piece);
  return true;
}

TEST_F(PainterTest, AfterTheHeadIsSplitTheFaceComparedWithItIsTheOneMoved) {
  SceneObject obj;
  // A steep face over a square behind it, the square marked as moved: the
  // steep face, at the head, is split along the square's plane. The piece
  // it keeps still conflicts with the square, now behind the new piece:
  // the square, not the piece, must go to the front and be drawn first.
  Add_Face(obj, {{-1, -1, -10}, {1, -1, -10}, {1, 1, -10}, {-1, 1, -10}}, 4, 4);
  Add_Face(obj, {{-4, -4, 5}, {-4, 4, 5}, {8, 4, -20}, {8, -4, -20}}, 5, 5);
  ClearDevice();
  display.Clear_Calls();
  FaceList list;
  Collect_Faces(list, obj);
  CutStore store;
  Sort_Faces(list, store);
  ASSERT_NE(list->next, nullptr);
  ASSERT_EQ(list->next->next, nullptr);
  list->next->moved = true;
  PaintCounts counts;
  Paint_Faces(list, store, counts, &Split_Keeping_The_Near_Piece);
  EXPECT_EQ(counts.splitsOfP, 1);
  EXPECT_EQ(counts.drawn, 3);
  EXPECT_EQ(Painted(), (std::vector<int>{4, 5, 5}));
}

TEST_F(PainterTest, AFaceThroughTheNearLimitIsDrawnClipped) {
  SceneObject obj;
  // Reaches from depth 40 to behind the eye: only its part at depth 1.0 or
  // more is drawn, and nothing of it wraps round to the screen's far side.
  Add_Face(obj, {{-1, -1, -10}, {1, -1, -10}, {1, -1, 40}, {-1, -1, 40}}, 6, 6);
  // All but one corner nearer than depth 1.0: one corner is left, which
  // draws nothing.
  Add_Face(obj, {{0.2, 0.2, 29}, {0.3, 0.2, 29.5}, {0.2, 0.3, 29.5}}, 7, 7);
  const PaintCounts counts = Paint({&obj});
  EXPECT_EQ(counts.drawn, 2);
  EXPECT_EQ(Painted(), std::vector<int>{6});
  EXPECT_EQ(Colour_At({0, -1, -5}), 6);
}

TEST_F(PainterTest, LeavesTheObjectsAsTheyWere) {
  Random random(11);
  SceneObject obj;
  for (int i = 0; i < 12; ++i)
    Add_Face(obj, Random_Convex_Face(random), 3, 3);
  std::vector<std::vector<Vertex*>> corners;
  for (const Polygon& p : obj.polygons)
    corners.push_back(p.corners);
  std::vector<Vec3> worlds;
  for (const Vertex& v : obj.vertices)
    worlds.push_back(v.world);
  const PaintCounts counts = Paint({&obj});
  EXPECT_GT(counts.splitsOfQ + counts.splitsOfP, 0);
  std::size_t i = 0;
  for (const Polygon& p : obj.polygons)
    EXPECT_EQ(p.corners, corners[i++]);
  i = 0;
  for (const Vertex& v : obj.vertices)
    EXPECT_EQ(v.world, worlds[i++]);
}

}  // namespace

// Long lists, released and sorted without a call per face: under the
// sanitizers' larger frames a recursion per entry would overflow the stack.
TEST(LongFaceListTest, AMillionEntriesAreSortedAndReleased) {
  constexpr int faces = 1000000;
  Polygon polygon;
  Random random(3);
  FaceList list;
  for (int i = 0; i < faces; ++i) {
    auto f = std::make_unique<FaceEntry>();
    f->polygon = &polygon;
    f->minZ = 1.0;
    f->maxZ = 1.0 + random.Below(1000);
    f->next = std::move(list);
    list = std::move(f);
  }
  CutStore store;
  Sort_Faces(list, store);
  long count = 0;
  Real previous = 1e9;
  bool ordered = true;
  for (const FaceEntry* f = list.get(); f != nullptr; f = f->next.get()) {
    ++count;
    ordered = ordered && f->maxZ <= previous;
    previous = f->maxZ;
  }
  EXPECT_EQ(count, faces);
  EXPECT_TRUE(ordered);
  list.reset();
  EXPECT_EQ(list, nullptr);
}

// A splitter that cannot split, as no consistent list ever makes Check_Side.
bool Refuse_To_Split(Plane /*plane*/, FaceNumber /*face*/, DrawingFaces& /*drawing*/) {
  return false;
}

TEST_F(PainterTest, AStopInTheMiddleOfALargeDrawingReleasesTheRest) {
  // A wall of small squares side by side, the columns farther and farther to
  // the right, and beside it, halfway down its depths, two faces that must be
  // split: the drawing stops there with half the wall still waiting.
  SceneObject obj;
  constexpr int across = 300;
  constexpr int down = 200;
  for (int i = 0; i < across; ++i) {
    for (int j = 0; j < down; ++j) {
      const Real x = -12 + 0.08 * i;
      const Real y = -8 + 0.08 * j;
      const Real z = -0.1 * i;
      Add_Face(obj, {{x, y, z}, {x + 0.06, y, z}, {x + 0.06, y + 0.06, z}, {x, y + 0.06, z}});
    }
  }
  const Real middle = -0.1 * across / 2;
  Add_Face(obj, {{13, -3, middle}, {19, -3, middle}, {19, 3, middle}, {13, 3, middle}});
  Add_Face(obj,
           {{14, -2, middle - 1}, {18, -2, middle - 1}, {18, 2, middle + 1}, {14, 2, middle + 1}});
  FaceList list;
  Collect_Faces(list, obj);
  CutStore store;
  Sort_Faces(list, store);
  long faces = 0;
  for (const FaceEntry* f = list.get(); f != nullptr; f = f->next.get())
    ++faces;
  PaintCounts counts;
  int code = 0;
  try {
    Paint_Faces(list, store, counts, &Refuse_To_Split);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  // The faces still waiting were released with the drawing on the way out.
  EXPECT_EQ(code, 1);
  EXPECT_GT(counts.drawn, across * down / 4);
  EXPECT_GT(faces - counts.drawn, across * down / 4);
  EXPECT_EQ(list, nullptr);
}
