#include "hidden/painter.h"

#include <string_view>
#include <utility>

#include "hidden/face_tests.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "platform/text_screen.h"
#include "scene/draw.h"

namespace {

// Scans of one head that may end in a conflict before it is drawn regardless:
// what breaks a cycle of faces that overlap each other in turn.
constexpr int maxFailedScans = 100;

// An inconsistent face list: leave graphics, say so, end the program.
[[noreturn]] void Stop(std::string_view line) {
  CloseGraph();
  WriteLine(line);
  Halt(1);
}

// Strict in both directions: extents that only touch do not overlap.
bool Extents_Overlap(const FaceEntry& p, const FaceEntry& q) {
  return p.minX < q.maxX && p.maxX > q.minX && p.minY < q.maxY && p.maxY > q.minY;
}

// The two Side_Test results of P against Q's plane and of Q against P's.
struct Sides {
  bool pEye = false;
  bool pFar = false;
  bool qEye = false;
  bool qFar = false;
};

// True when P cannot be drawn before Q: Q overlaps P on the screen and does
// not lie wholly behind it. The cheap tests come first.
bool In_Conflict(const FaceEntry& p, const FaceEntry& q, Sides& s, PaintCounts& counts) {
  ++counts.comparisons;
  if (!Extents_Overlap(p, q)) return false;
  Side_Test(q.plane, *p.polygon, s.pEye, s.pFar);
  if (s.pFar || (q.edgeOn && s.pEye)) return false;
  Side_Test(p.plane, *q.polygon, s.qEye, s.qFar);
  if (s.qEye || (p.edgeOn && s.qFar)) return false;
  ++counts.overlapTests;
  return Faces_Overlap(*p.polygon, *q.polygon, p.side, q.side);
}

// Draws the head and releases it.
void Paint_Head(FaceList& list, PaintCounts& counts) {
  Fill_Polygon(*list->polygon, list->side);
  ++counts.drawn;
  list = std::move(list->next);
}

}  // namespace

void Move_To_Front(FaceList& list, FaceEntry& prevQ, FaceEntry*& q) {
  FaceList moved = std::move(prevQ.next);
  prevQ.next = std::move(moved->next);
  moved->next = std::move(list);
  list = std::move(moved);
  q = prevQ.next.get();
}

void Paint_Faces(FaceList& list, CutStore& store) {
  PaintCounts counts;
  Paint_Faces(list, store, counts);
}

void Paint_Faces(FaceList& list, CutStore& store, PaintCounts& counts, FaceSplitter split) {
  int attempts = 0;
  while (list) {
    FaceEntry* prevQ = list.get();
    FaceEntry* q = prevQ->next.get();
    bool ok = true;
    while (q != nullptr) {
      // The head changes when a face is moved to the front: read it afresh.
      FaceEntry& p = *list;
      Sides s;
      if (!In_Conflict(p, *q, s, counts)) {
        prevQ = q;
        q = q->next.get();
        if (q == list.get()) Stop("loop!");
        continue;
      }
      ok = false;
      if (!q->moved && (s.pEye || s.qFar)) {
        // Q lies behind P: Q must be painted first.
        q->moved = true;
        Move_To_Front(list, *prevQ, q);
        ++counts.moves;
      } else if (!s.qFar) {
        // Q reaches in front of P's plane as well as behind it: split Q and
        // compare the part it keeps with P again.
        if (!split(p.plane, *q, store)) Stop("Error #1 in Check_Side");
        ++counts.splitsOfQ;
      } else if (!s.pEye) {
        // P reaches behind Q's plane as well as in front of it: split P.
        if (!split(q->plane, p, store)) Stop("Error #2 in Check_Side");
        ++counts.splitsOfP;
        // The piece split off P now stands between P and Q.
        if (prevQ == &p) prevQ = p.next.get();
      } else {
        p.moved = true;
        q->moved = true;
        Move_To_Front(list, *prevQ, q);
        ++counts.moves;
      }
    }
    ++attempts;
    ++counts.scans;
    if (ok || attempts > maxFailedScans) {
      if (!ok) ++counts.forcedPaints;
      Paint_Head(list, counts);
      attempts = 0;
    }
  }
}

void Draw_Hidden(FaceList list, PaintCounts& counts) {
  CutStore store;
  Sort_Faces(list, store);
  Paint_Faces(list, store, counts);
  Free_Created(store);
}

void Draw_Hidden(FaceList list) {
  PaintCounts counts;
  Draw_Hidden(std::move(list), counts);
}

void Draw_Hidden_Objects(std::span<SceneObject* const> objects) {
  FaceList list;
  for (SceneObject* object : objects)
    Collect_Faces(list, *object);
  Draw_Hidden(std::move(list));
}
