#include "tests/support/plain_painter.h"

#include <utility>

#include "hidden/scan_steps.h"

void Paint_Faces_Plainly(FaceList& list, CutStore& store, PaintCounts& counts,
                         EntrySplitter split) {
  int attempts = 0;
  LineDepths lines;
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
        if (q == list.get()) Stop_Painting("loop!");
        continue;
      }
      ok = false;
      switch (Remedy_For(*q, s)) {
        case Remedy::moveQ:
          q->moved = true;
          Move_To_Front(list, *prevQ, q);
          ++counts.moves;
          break;
        case Remedy::splitQ:
          // The part that Q keeps is compared with P again.
          if (!split(p.plane, *q, store)) Stop_Painting("Error #1 in Check_Side");
          ++counts.splitsOfQ;
          break;
        case Remedy::splitP: {
          const FaceEntry* next = p.next.get();
          if (!split(q->plane, p, store)) Stop_Painting("Error #2 in Check_Side");
          ++counts.splitsOfP;
          // A piece linked between P and Q now stands before Q.
          if (prevQ == &p && p.next.get() != next) prevQ = p.next.get();
          break;
        }
        case Remedy::moveBoth:
          p.moved = true;
          q->moved = true;
          Move_To_Front(list, *prevQ, q);
          ++counts.moves;
          break;
      }
    }
    if (Scan_Done(ok, attempts, counts)) Paint_Head(list, lines, counts);
  }
}

void Draw_Hidden_Plainly(FaceList list, PaintCounts& counts) {
  CutStore store;
  Sort_Faces(list, store);
  Paint_Faces_Plainly(list, store, counts);
  Free_Created(store);
}
