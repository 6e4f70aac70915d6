/*
 * Sits between the viewer and a memory display and, whenever the viewer asks for a new command
 * key, compares the viewer's state and picture with what the keys so far should have produced.
 * Take_Key checks first, then fetches a key and updates the expected selection, mode and
 * positions, so the effect of a key is judged at a later call. A mismatch leaves through Fail as
 * an exception. Pictures are compared with the references given to the constructor, or with a copy
 * taken just before a key that should change nothing.
 */
#include "tests/hardening/checked_display.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "geometry/view.h"
#include "hidden/faces.h"
#include "hidden/painter.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "viewer/key_loop.h"
#include "viewer/object_table.h"

namespace {

constexpr std::uint16_t lineStyleSolid = 0;
constexpr std::uint16_t lineStyleDashed = 3;
// Rigid motions in doubles: after many thousands of steps the rounding stays
// far below this share of a length.
constexpr Real shapeTolerance = 1e-6;

std::uint8_t Upper(std::uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

Real Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

Real Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

std::string Text(const Vec3& v) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely on "(" + std::string.
  std::string text = "(";
  text += std::to_string(v.x);
  text += ", ";
  text += std::to_string(v.y);
  text += ", ";
  text += std::to_string(v.z);
  text += ")";
  return text;
}

// Collects what a rigid motion leaves alone: the counts, the edge lengths and each vertex's
// distance to the entry's position. The lengths follow the order of the object's lists, so two
// shapes compare element by element only while that order stays the same. The slot must have a
// solid.
SolidShape Shape_Of(const ObjectSlot& slot) {
  SolidShape shape;
  const SceneObject& solid = *slot.solid;
  shape.vertices =
      static_cast<std::size_t>(std::distance(solid.vertices.begin(), solid.vertices.end()));
  shape.edges = static_cast<std::size_t>(std::distance(solid.edges.begin(), solid.edges.end()));
  shape.polygons =
      static_cast<std::size_t>(std::distance(solid.polygons.begin(), solid.polygons.end()));
  for (const Edge& e : solid.edges)
    shape.edgeLengths.push_back(Distance(e.end1->world, e.end2->world));
  for (const Vertex& v : solid.vertices)
    shape.reach.push_back(Distance(slot.position, v.world));
  return shape;
}

// The limit is absolute for short lengths and relative for long ones: 1e-6 at an expected 0, 1e-5
// at an expected 9.
bool Near(Real actual, Real expected) {
  return std::fabs(actual - expected) <= shapeTolerance * (1 + std::fabs(expected));
}

// Rows first .. screen.height - 1 of the shown page.
std::span<const std::uint8_t> Shown_Rows(const Framebuffer& screen, int first) {
  // The span runs to the end of the page and counts on rows of exactly width bytes, one byte a
  // pixel.
  return screen.Visual().subspan(static_cast<std::size_t>(first) *
                                 static_cast<std::size_t>(screen.width));
}

// What the painter did over a session. The painter is a plain function, so
// its totals live here; one session runs at a time.
PaintCounts paintTotals;
std::uint64_t paintedViews = 0;

// The viewer's hidden-line path (collect the faces of every object into one
// list, paint it once) with the painter's counts kept.
void Counting_Painter(std::span<SceneObject* const> objects) {
  FaceList list;
  for (SceneObject* object : objects)
    Collect_Faces(list, *object);
  // A fresh count for each view, so that adding it to the totals below counts no view twice.
  PaintCounts counts;
  Draw_Hidden(std::move(list), counts);
  ++paintedViews;
  paintTotals.comparisons += counts.comparisons;
  paintTotals.overlapTests += counts.overlapTests;
  paintTotals.moves += counts.moves;
  paintTotals.splitsOfQ += counts.splitsOfQ;
  paintTotals.splitsOfP += counts.splitsOfP;
  paintTotals.forcedPaints += counts.forcedPaints;
  paintTotals.drawn += counts.drawn;
}

}  // namespace

SessionFigures& SessionFigures::operator+=(const SessionFigures& other) {
  keys += other.keys;
  iterations += other.iterations;
  hiddenViews += other.hiddenViews;
  facesPainted += other.facesPainted;
  splits += other.splits;
  moves += other.moves;
  forcedPaints += other.forcedPaints;
  clearChecks += other.clearChecks;
  viewpointChecks += other.viewpointChecks;
  return *this;
}

CheckedDisplay::CheckedDisplay(MemoryDisplay& inner, const ReferencePictures& references)
    : inner_(inner), references_(references) {}

unsigned char CheckedDisplay::Take_Key(Framebuffer& screen) {
  // Init_Library, at the start of the run, installed the plain painter.
  if (figures_.keys == 0) {
    // The totals outlive a session, so those of the previous one are dropped before the first key
    // is read.
    paintTotals = PaintCounts{};
    paintedViews = 0;
    Set_Hidden_Painter(&Counting_Painter);
  }
  // A key byte of 0 announces a scan code: Up arrives as 0, then 72, in two reads. The flag is
  // copied because it is changed further down, while the copy still decides how this byte is
  // taken.
  const bool scanCode = scanCodeNext_;
  // A scan code is read in the middle of a command, with the selected solid
  // erased: only the top of an iteration has a state to check.
  if (!scanCode) Check_Iteration(screen);
  // The hook gets the number of keys already read, which is the index from 0 of the key about to
  // be fetched.
  if (onKey_) onKey_(figures_.keys);
  // Should the inner display throw here, neither the key count nor the expectations have moved,
  // and the checks due before this read are already done.
  const unsigned char key = inner_.Take_Key(screen);
  ++figures_.keys;
  lastKey_ = key;
  if (scanCode) {
    scanCodeNext_ = false;
    Note_Scan_Code(key);
  } else if (key == 0) {
    scanCodeNext_ = true;
  } else {
    Note_Ordinary_Key(key, screen);
  }
  return key;
}

// The painting figures come from the shared totals, so they have to be fetched before another
// session reads its first key and clears them.
SessionFigures CheckedDisplay::Figures() const {
  SessionFigures figures = figures_;
  figures.hiddenViews = paintedViews;
  figures.facesPainted = static_cast<std::uint64_t>(paintTotals.drawn);
  figures.splits = static_cast<std::uint64_t>(paintTotals.splitsOfQ + paintTotals.splitsOfP);
  figures.moves = static_cast<std::uint64_t>(paintTotals.moves);
  figures.forcedPaints = static_cast<std::uint64_t>(paintTotals.forcedPaints);
  return figures;
}

// Follows what a command key should do to the selection and the mode, without looking at the
// viewer. A key not listed here changes no expectation, so the next checks demand that the viewer
// ignored it in these respects too.
void CheckedDisplay::Note_Ordinary_Key(std::uint8_t key, const Framebuffer& screen) {
  const std::uint8_t c = Upper(key);
  if (c >= '1' && c <= '5') {
    expectedCurrent_ = static_cast<std::int16_t>(c - '0');
  } else if (c == 'V') {
    // With the viewpoint already selected "V" should leave the scene as it is, so the picture is
    // kept for Check_Pending_Pictures. Both places start at row stripRows + 1 and must go on doing
    // so, or the sizes would differ.
    if (expectedCurrent_ == 0) {
      const auto scene = Shown_Rows(screen, references_.stripRows + 1);
      sceneBeforeV_ = Pixels(scene.begin(), scene.end());
    }
    expectedCurrent_ = 0;
  } else if (c == 'M') {
    expectedRotate_ = false;
  } else if (c == 'R') {
    expectedRotate_ = true;
  } else if (c == 'C') {
    // "C" puts back the selection and the positions but not the mode, which is why the reference
    // picture is later chosen by mode. The shapes are recorded anew at the next iteration.
    expectedCurrent_ = 0;
    expectedPositions_ = startPositions;
    clearDue_ = true;
    shapesDue_ = true;
  }
}

void CheckedDisplay::Note_Scan_Code(std::uint8_t code) {
  // Up, Down, Left, Right move only in move mode; the page keys in both.
  struct Step {
    std::uint8_t code;
    bool movesInRotateMode;
    Vec3 step;
  };
  // Code 77 with entry 2 selected adds 1 to that entry's x in move mode and nothing in rotate
  // mode; code 81 adds 1 to z in both. With entry 0 selected the same steps move the viewpoint.
  // Unlisted codes move nothing.
  constexpr std::array<Step, 6> steps = {{{72, false, {0, 1, 0}},
                                          {80, false, {0, -1, 0}},
                                          {75, false, {-1, 0, 0}},
                                          {77, false, {1, 0, 0}},
                                          {73, true, {0, 0, -1}},
                                          {81, true, {0, 0, 1}}}};
  for (const Step& s : steps) {
    if (s.code != code || (expectedRotate_ && !s.movesInRotateMode)) continue;
    Vec3& p = expectedPositions_[static_cast<std::size_t>(expectedCurrent_)];
    p = {p.x + s.step.x, p.y + s.step.y, p.z + s.step.z};
  }
}

// The number is the count of keys read so far, and the last key is printed as its byte value,
// since it may be a scan code or 0.
void CheckedDisplay::Fail(const std::string& what) const {
  throw CheckFailed{"before key #" + std::to_string(figures_.keys) + " (the last one read was " +
                    std::to_string(lastKey_) + "): " + what};
}

void CheckedDisplay::Check_Iteration(const Framebuffer& screen) {
  ++figures_.iterations;
  // The order counts: Check_Store fails on an entry without a solid, and Check_Shapes later
  // follows those pointers without asking.
  Check_Viewer_State();
  Check_Positions();
  Check_Store();
  Check_View();
  Check_Pages(screen);
  Check_Strip(screen);
  Check_Shapes();
  Check_Pending_Pictures(screen);
}

void CheckedDisplay::Check_Viewer_State() {
  const ViewerState& state = Viewer_State();
  if (state.Current != expectedCurrent_) {
    Fail("Current is " + std::to_string(state.Current) + ", the keys selected " +
         std::to_string(expectedCurrent_));
  }
  if (state.Rotate_Mode != expectedRotate_) {
    Fail(std::string("Rotate_Mode is ") + (state.Rotate_Mode ? "on" : "off") +
         " after the mode keys given");
  }
  if (state.Quit_Requested) Fail("a key was read after Quit_Requested");
  // A redraw asked for by a command has to be done before the loop waits for the next key, or the
  // picture checks would see an old screen.
  if (state.Redraw_Due) Fail("Redraw_Due still set when the next key is read");
}

void CheckedDisplay::Check_Positions() {
  const auto& table = Object_Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Vec3& p = table[i].position;
    const Vec3& e = expectedPositions_[i];
    // Exact comparison, with no tolerance: the expected value is built by the same unit steps, one
    // key at a time. A NaN coordinate fails as well.
    if (p.x != e.x || p.y != e.y || p.z != e.z) {
      Fail("entry " + std::to_string(i) + " is at " + Text(p) + ", the keys moved it to " +
           Text(e));
    }
  }
}

void CheckedDisplay::Check_Store() {
  const auto& table = Object_Table();
  // Five solids newest first (Plane .. Cylinder), then the default object.
  std::vector<const SceneObject*> expected;
  // The list puts the newest object in front, so the table's entries are expected in the order 5,
  // 4, 3, 2, 1.
  for (int i = 5; i >= 1; --i)
    expected.push_back(table[static_cast<std::size_t>(i)].solid);
  expected.push_back(&Default_Object());
  std::vector<const SceneObject*> listed;
  for (const auto& object : Object_List()) {
    listed.push_back(object.get());
    // One object too many is enough to make the lists differ, so the walk stops there and ends
    // even if the list runs in a circle.
    if (listed.size() > expected.size()) break;
  }
  if (listed != expected) {
    Fail("the object list holds " + std::to_string(listed.size()) +
         " objects, not the five solids of the table and the default object, in order");
  }
  if (&Current_Object() != &Default_Object()) Fail("the current object is not the default one");
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name != entryNames[i]) {
      Fail("entry " + std::to_string(i) + " is named \"" + table[i].name + "\"");
    }
    // Entry 0 is the viewpoint: it has a name and a position, but no solid to check.
    if (i == 0) continue;
    if (table[i].solid == nullptr) Fail("entry " + std::to_string(i) + " has no solid");
    const bool selected = static_cast<std::int16_t>(i) == expectedCurrent_;
    const std::uint16_t style = table[i].solid->lineSettings.lineStyle;
    // Exactly the selected solid is dashed; with the viewpoint selected, expectedCurrent_ is 0 and
    // all five must be drawn solid.
    if (style != (selected ? lineStyleDashed : lineStyleSolid)) {
      Fail("entry " + std::to_string(i) + (selected ? ", selected," : ", not selected,") +
           " has line style " + std::to_string(style));
    }
  }
}

void CheckedDisplay::Check_View() {
  const ViewState& view = View();
  if (!view.Wire_Frame) Fail("Wire_Frame is off outside the \"H\" view");
  const Vec3& eye = Object_Table()[0].position;
  if (view.Eye_Pos.x != eye.x || view.Eye_Pos.y != eye.y || view.Eye_Pos.z != eye.z) {
    Fail("the eye is at " + Text(view.Eye_Pos) + ", the viewpoint entry at " + Text(eye));
  }
  const Real dirLength = std::sqrt(Dot(view.View_Dir, view.View_Dir));
  const Real upLength = std::sqrt(Dot(view.View_Up, view.View_Up));
  // Written with a negation so that a NaN length fails too. It has to come before the next test,
  // where a zero length would give 0 > 0 and pass.
  if (!(dirLength > 0) || !(upLength > 0)) Fail("a zero view direction or up vector");
  // The dot product is the cosine times both lengths, so this limits the cosine to 1e-6 without
  // asking for unit vectors.
  if (std::fabs(Dot(view.View_Dir, view.View_Up)) > shapeTolerance * dirLength * upLength) {
    Fail("the view direction " + Text(view.View_Dir) + " and up vector " + Text(view.View_Up) +
         " are no longer perpendicular");
  }
}

void CheckedDisplay::Check_Pages(const Framebuffer& screen) {
  // After a flip the shown page is the one drawn on.
  if (screen.activePage != screen.visualPage) {
    Fail("the active page " + std::to_string(screen.activePage) + " is not the shown page " +
         std::to_string(screen.visualPage));
  }
  // The adapter pointer may be null, in which case the number of pages is unknown and only the
  // rule above applies.
  if (screen.adapter != nullptr && screen.adapter->pages == 1 && screen.visualPage != 0) {
    Fail("a one-page adapter shows page " + std::to_string(screen.visualPage));
  }
}

void CheckedDisplay::Check_Strip(const Framebuffer& screen) {
  const std::span<const std::uint8_t> strip = screen.Visual().first(
      static_cast<std::size_t>(references_.stripRows) * static_cast<std::size_t>(screen.width));
  // The references are indexed by mode, 0 for move and 1 for rotate, then by entry, so the strip
  // has to show both the mode and the name the keys lead to.
  const Pixels& expected =
      references_.strips[expectedRotate_ ? 1 : 0][static_cast<std::size_t>(expectedCurrent_)];
  const std::string difference = Picture_Difference(strip, expected, screen.width);
  if (!difference.empty()) {
    Fail(std::string("the status strip is not \"") + (expectedRotate_ ? "Rotate " : "Move ") +
         std::string(entryNames[static_cast<std::size_t>(expectedCurrent_)]) + "\": " + difference);
  }
}

void CheckedDisplay::Check_Shapes() {
  const auto& table = Object_Table();
  // When new shapes are due this call only records them; comparing starts at the next iteration.
  if (shapesDue_) {
    shapes_.clear();
    for (std::size_t i = 1; i < table.size(); ++i)
      shapes_.push_back(Shape_Of(table[i]));
    shapesDue_ = false;
    return;
  }
  for (std::size_t i = 1; i < table.size(); ++i) {
    const SolidShape now = Shape_Of(table[i]);
    // shapes_ has no element for the viewpoint, so table entry 1 is found at index 0.
    const SolidShape& start = shapes_[i - 1];
    const std::string who = "solid " + std::to_string(i);
    // This has to come first: the loops below run over the lengths of now and index start with
    // them, which is in range only while the counts agree.
    if (now.vertices != start.vertices || now.edges != start.edges ||
        now.polygons != start.polygons) {
      Fail(who + " has " + std::to_string(now.vertices) + " vertices, " +
           std::to_string(now.edges) + " edges, " + std::to_string(now.polygons) +
           " polygons; it was built with " + std::to_string(start.vertices) + ", " +
           std::to_string(start.edges) + ", " + std::to_string(start.polygons));
    }
    for (std::size_t k = 0; k < now.edgeLengths.size(); ++k) {
      if (!Near(now.edgeLengths[k], start.edgeLengths[k]))
        Fail(who + ": edge " + std::to_string(k) + " changed its length");
    }
    // A move shifts the position and the vertices together, and a turn goes about the position, so
    // neither changes these distances.
    for (std::size_t k = 0; k < now.reach.size(); ++k) {
      if (!Near(now.reach[k], start.reach[k]))
        Fail(who + ": vertex " + std::to_string(k) +
             " no longer keeps its distance to the "
             "entry's position (it does not turn about it, or the position lost a move)");
    }
  }
}

void CheckedDisplay::Check_Pending_Pictures(const Framebuffer& screen) {
  if (sceneBeforeV_) {
    ++figures_.viewpointChecks;
    const auto scene = Shown_Rows(screen, references_.stripRows + 1);
    const std::string difference = Picture_Difference(scene, *sceneBeforeV_, screen.width);
    // Dropped before a failure can be thrown, so one "V" is checked once; the difference is
    // already a string of its own.
    sceneBeforeV_.reset();
    if (!difference.empty())
      Fail("\"V\" with the viewpoint selected changed the scene: " + difference);
  }
  if (clearDue_) {
    ++figures_.clearChecks;
    clearDue_ = false;
    // From row 0 the comparison takes in the status strip, so the reference has to be the one for
    // the mode that "C" left in force.
    const auto shown = Shown_Rows(screen, 0);
    const std::string difference =
        Picture_Difference(shown, references_.freshRedraw[expectedRotate_ ? 1 : 0], screen.width);
    if (!difference.empty()) {
      Fail("after \"C\" the screen is not that of a fresh start and one full redraw: " +
           difference);
    }
  }
}
