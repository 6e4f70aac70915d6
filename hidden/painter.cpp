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

void Paint_Faces(FaceList& list, CutStore& store) {
  PaintCounts counts;
  Paint_Faces(list, store, counts);
}

namespace {

// Every scan compares the head P with the faces after it, in list order. A
// face whose extent does not overlap P's strictly is only stepped over, so
// the scan visits the faces that the index of the waiting faces finds, and
// asks it afresh whenever P changes: a new head, or P split. Each step is
// told to watch.
// With draw false nothing is drawn: the painter's decisions never read the
// page, so the order is the same.
template <typename Watch>
void Paint_Watched(FaceList& list, CutStore& store, PaintCounts& counts, FaceSplitter split,
                   Watch& watch, bool draw = true) {
  WaitingFaces waiting(list);
  // Stepping on along a list that leads back into itself reaches its head.
  if (!waiting.Index_List()) Stop_Painting("loop!");
  int attempts = 0;
  while (list) {
    bool ok = true;
    waiting.Find_Overlapping(*list, *list);
    watch.Scan(counts.scans + 1, *list);
    while (FaceEntry* q = waiting.Current()) {
      FaceEntry& p = *list;
      Sides s;
      const Settled settled = Compare_Faces(p, *q, s, counts);
      if (settled != Settled::extentsApart) watch.Compare(p, *q, settled, s);
      if (settled != Settled::conflict) {
        waiting.Step_On();
        continue;
      }
      ok = false;
      const Remedy remedy = Remedy_For(*q, s);
      if (remedy == Remedy::splitQ) {
        const FaceEntry* next = q->next.get();
        if (!split(p.plane, *q, store)) Stop_Painting("Error #1 in Check_Side");
        ++counts.splitsOfQ;
        // The part Q keeps is compared with P again, then the piece after it.
        FaceEntry* piece = waiting.Split(*q, next);
        watch.Split(*q, p, piece);
        if (piece != nullptr) waiting.Meet_Next(*piece, p);
      } else if (remedy == Remedy::splitP) {
        const FaceEntry* next = p.next.get();
        if (!split(q->plane, p, store)) Stop_Painting("Error #2 in Check_Side");
        ++counts.splitsOfP;
        // A piece of P stands between P and Q: Q and the faces after it are
        // compared with the part P keeps.
        watch.Split(p, *q, waiting.Split(p, next));
        waiting.Find_Overlapping(p, waiting.Before(*q));
      } else {
        watch.Move(*q, p, remedy == Remedy::moveBoth);
        if (remedy == Remedy::moveBoth) p.moved = true;
        q->moved = true;
        FaceEntry& prevQ = waiting.Before(*q);
        FaceEntry& moved = *q;
        Move_To_Front(list, prevQ, q);
        ++counts.moves;
        // The scan goes on after prevQ with the moved face as the head.
        waiting.Moved_To_Front(moved, prevQ);
        waiting.Find_Overlapping(*list, prevQ);
      }
    }
    if (Scan_Done(ok, attempts, counts)) {
      if (!ok) watch.Forced(*list);
      waiting.Head_Drawn(*list);
      FacePaint paint;
      if (draw) {
        paint = Draw_Head(*list, counts);
      } else {
        paint = Face_Paint(*list);
        ++counts.drawn;
      }
      watch.Painted(*list, paint);
      Release_Head(list);
    }
  }
}

// The drawing of Draw_Hidden_Objects told to observer, its faces named by
// the objects they were collected from; drawn on the page unless draw is false.
void Draw_Observed(std::span<SceneObject* const> objects, PaintObserver& observer, bool draw) {
  ObservedWatch watch(observer);
  FaceList list;
  for (SceneObject* object : objects) {
    const FaceEntry* oldHead = list.get();
    Collect_Faces(list, *object);
    watch.Name_Collected(list, oldHead, *object);
  }
  PaintCounts counts;
  CutStore store;
  Sort_Faces(list, store);
  watch.Drawing_Starts(list);
  Paint_Watched(list, store, counts, &Check_Side, watch, draw);
  Free_Created(store);
  watch.Drawing_Ends(counts);
}

}  // namespace

void Paint_Faces(FaceList& list, CutStore& store, PaintCounts& counts, FaceSplitter split) {
  NoWatch nobody;
  Paint_Watched(list, store, counts, split, nobody);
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

void Draw_Hidden_Objects(std::span<SceneObject* const> objects) {
  // The line style of the lines holds for the drawing, the one before it after.
  const bool lined = Any_Lined(objects);
  LineSettingsType before;
  if (lined) {
    GetLineSettings(before);
    SetLineStyle(solidLine, 0, 1);
  }
  if (PaintObserver* observer = Painter_Observer()) {
    Draw_Observed(objects, *observer, true);
  } else {
    FaceList list;
    for (SceneObject* object : objects)
      Collect_Faces(list, *object);
    Draw_Hidden(std::move(list));
  }
  if (lined) SetLineStyle(before.lineStyle, before.upattern, before.thickness);
}

void Watch_Hidden_Objects(std::span<SceneObject* const> objects, PaintObserver& observer) {
  Draw_Observed(objects, observer, false);
}
