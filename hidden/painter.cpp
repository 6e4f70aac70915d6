#include "hidden/painter.h"

#include <utility>

#include "hidden/paint_observer.h"
#include "hidden/paint_watch.h"
#include "hidden/scan_steps.h"
#include "hidden/waiting_faces.h"
#include "platform/graphics.h"

void Move_To_Front(FaceList& list, FaceEntry& prevQ, FaceEntry*& q) {
  FaceList moved = std::move(prevQ.next);
  prevQ.next = std::move(moved->next);
  moved->next = std::move(list);
  list = std::move(moved);
  q = prevQ.next.get();
}

void Move_To_Front(DrawingFaces& d, FaceNumber prevQ, FaceNumber& q) {
  const FaceNumber moved = d.next[prevQ];
  d.next[prevQ] = d.next[moved];
  d.next[moved] = d.head;
  d.head = moved;
  q = d.next[prevQ];
}

void Paint_Faces(FaceList& list, CutStore& store) {
  PaintCounts counts;
  Paint_Faces(list, store, counts);
}

namespace {

// Every scan compares the head P with the faces after it, in list order. A
// face whose extent does not overlap P's strictly is only stepped over, so
// the scan visits the faces that the index of the waiting faces finds, and
// asks it afresh whenever P changes: a new head, or P split. Each step is
// told to watch. The faces are the drawing's, by number: references into
// its arrays are not kept across a split, which appends to them.
// With draw false nothing is drawn: the painter's decisions never read the
// page, so the order is the same.
template <typename Watch>
void Paint_Watched(DrawingFaces& d, PaintCounts& counts, FaceSplitter split, Watch& watch,
                   bool draw = true) {
  WaitingFaces waiting(d);
  // Stepping on along a list that leads back into itself reaches its head.
  if (!waiting.Index_List()) Stop_Painting("loop!");
  EntryOfFace painted;
  int attempts = 0;
  while (d.head != noFace) {
    bool ok = true;
    waiting.Find_Overlapping(d.head, d.head);
    watch.Scan(counts.scans + 1, d.head);
    for (FaceNumber q = waiting.Current(); q != noFace; q = waiting.Current()) {
      const FaceNumber p = d.head;
      Sides s;
      const Settled settled = Compare_Faces(d, p, q, s, counts);
      if (settled != Settled::extentsApart) watch.Compare(p, q, settled, s);
      if (settled != Settled::conflict) {
        waiting.Step_On();
        continue;
      }
      ok = false;
      const Remedy remedy = Remedy_For(d.core[q].moved, s);
      if (remedy == Remedy::splitQ) {
        const FaceNumber next = d.next[q];
        if (!split(d.core[p].plane, q, d)) Stop_Painting("Error #1 in Check_Side");
        ++counts.splitsOfQ;
        // The part Q keeps is compared with P again, then the piece after it.
        const FaceNumber piece = waiting.Split(q, next);
        watch.Split(q, p, piece);
        if (piece != noFace) waiting.Meet_Next(piece, p);
      } else if (remedy == Remedy::splitP) {
        const FaceNumber next = d.next[p];
        if (!split(d.core[q].plane, p, d)) Stop_Painting("Error #2 in Check_Side");
        ++counts.splitsOfP;
        // A piece of P stands between P and Q: Q and the faces after it are
        // compared with the part P keeps.
        watch.Split(p, q, waiting.Split(p, next));
        waiting.Find_Overlapping(p, waiting.Before(q));
      } else {
        watch.Move(q, p, remedy == Remedy::moveBoth);
        if (remedy == Remedy::moveBoth) d.core[p].moved = true;
        d.core[q].moved = true;
        const FaceNumber prevQ = waiting.Before(q);
        const FaceNumber moved = q;
        Move_To_Front(d, prevQ, q);
        ++counts.moves;
        // The scan goes on after prevQ with the moved face as the head.
        waiting.Moved_To_Front(moved, prevQ);
        waiting.Find_Overlapping(d.head, prevQ);
      }
    }
    if (Scan_Done(ok, attempts, counts)) {
      const FaceNumber head = d.head;
      if (!ok) watch.Forced(head);
      waiting.Head_Drawn(head);
      const FaceEntry& entry = painted.Make(d, head, Watch::observed);
      FacePaint paint;
      if (draw) {
        paint = Draw_Head(entry, d.lines, counts);
      } else {
        paint = Face_Paint(entry);
        ++counts.drawn;
      }
      watch.Painted(head, entry, paint);
      d.head = d.next[head];
    }
  }
}

// Copies list into a drawing of its own, releases the list and paints the
// drawing.
template <typename Watch>
void Paint_List(FaceList& list, PaintCounts& counts, FaceSplitter split, Watch& watch,
                bool draw = true) {
  DrawingFaces d;
  if (!Drawing_Of(list, d)) Stop_Painting("loop!");
  list.reset();
  Paint_Watched(d, counts, split, watch, draw);
}

// The faces of objects collected into d and sorted.
void Collect_Objects(std::span<SceneObject* const> objects, DrawingFaces& d) {
  for (SceneObject* object : objects)
    Collect_Faces(d, *object);
  Sort_Faces(d);
}

// The drawing of Draw_Hidden_Objects told to observer, its faces named by
// the objects they were collected from; drawn on the page unless draw is false.
void Draw_Observed(std::span<SceneObject* const> objects, PaintObserver& observer, bool draw) {
  ObservedWatch watch(observer);
  DrawingFaces d;
  d.named = true;
  Collect_Objects(objects, d);
  watch.Drawing_Starts(d);
  PaintCounts counts;
  Paint_Watched(d, counts, &Check_Side, watch, draw);
  watch.Drawing_Ends(counts);
}

}  // namespace

void Paint_Faces(FaceList& list, CutStore& /*store*/, PaintCounts& counts, FaceSplitter split) {
  NoWatch nobody;
  Paint_List(list, counts, split, nobody);
}

void Draw_Hidden(FaceList list, PaintCounts& counts) {
  CutStore store;
  Sort_Faces(list, store);
  NoWatch nobody;
  Paint_List(list, counts, &Check_Side, nobody);
  Free_Created(store);
}

void Draw_Hidden(FaceList list) {
  PaintCounts counts;
  Draw_Hidden(std::move(list), counts);
}

namespace {

// Whether a model's faces are among objects: each face is followed by its
// lines, solid and one pixel thick.
bool Any_Lined(std::span<SceneObject* const> objects) {
  for (const SceneObject* object : objects) {
    if (object->look != FaceLook::outlined) return true;
  }
  return false;
}

}  // namespace

// The line style of the models' lines holds for the drawing, the one before
// it after (not after a stop, which has left graphics).
struct LinesStyle {
  bool lined = false;
  LineSettingsType before;

  explicit LinesStyle(std::span<SceneObject* const> objects) : lined(Any_Lined(objects)) {
    if (!lined) return;
    GetLineSettings(before);
    SetLineStyle(solidLine, 0, 1);
  }
  void Restore() const {
    if (lined) SetLineStyle(before.lineStyle, before.upattern, before.thickness);
  }
};

void Draw_Hidden_Objects(std::span<SceneObject* const> objects) {
  if (PaintObserver* observer = Painter_Observer()) {
    const LinesStyle style(objects);
    Draw_Observed(objects, *observer, true);
    style.Restore();
    return;
  }
  PaintCounts counts;
  Draw_Hidden_Objects(objects, counts);
}

void Draw_Hidden_Objects(std::span<SceneObject* const> objects, PaintCounts& counts) {
  const LinesStyle style(objects);
  DrawingFaces d;
  Collect_Objects(objects, d);
  NoWatch nobody;
  Paint_Watched(d, counts, &Check_Side, nobody);
  style.Restore();
}

void Watch_Hidden_Objects(std::span<SceneObject* const> objects, PaintObserver& observer) {
  Draw_Observed(objects, observer, false);
}
