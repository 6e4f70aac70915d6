#include "hidden/painter.h"

#include <utility>

#include "hidden/scan_steps.h"
#include "hidden/waiting_faces.h"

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

// Every scan compares the head P with the faces after it, in list order. A
// face whose extent does not overlap P's strictly is only stepped over, so
// the scan visits the faces that the index of the waiting faces finds, and
// asks it afresh whenever P changes: a new head, or P split.
void Paint_Faces(FaceList& list, CutStore& store, PaintCounts& counts, FaceSplitter split) {
  WaitingFaces waiting(list);
  // Stepping on along a list that leads back into itself reaches its head.
  if (!waiting.Index_List()) Stop_Painting("loop!");
  int attempts = 0;
  while (list) {
    bool ok = true;
    waiting.Find_Overlapping(*list, *list);
    while (FaceEntry* q = waiting.Current()) {
      FaceEntry& p = *list;
      Sides s;
      if (!In_Conflict(p, *q, s, counts)) {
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
        if (FaceEntry* piece = waiting.Split(*q, next)) waiting.Meet_Next(*piece, p);
      } else if (remedy == Remedy::splitP) {
        const FaceEntry* next = p.next.get();
        if (!split(q->plane, p, store)) Stop_Painting("Error #2 in Check_Side");
        ++counts.splitsOfP;
        // A piece of P stands between P and Q: Q and the faces after it are
        // compared with the part P keeps.
        waiting.Split(p, next);
        waiting.Find_Overlapping(p, waiting.Before(*q));
      } else {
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
      waiting.Head_Drawn(*list);
      Paint_Head(list, counts);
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
