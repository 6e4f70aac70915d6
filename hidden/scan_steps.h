// One comparison of the head of the face list with a waiting face, and what
// follows from it: the steps that every scan of the list is made of.
#pragma once

#include <string_view>
#include <utility>

#include "hidden/drawing_faces.h"
#include "hidden/faces.h"
#include "hidden/line_depths.h"
#include "hidden/paint_counts.h"
#include "hidden/paint_observer.h"

// Scans of one head that may end in a conflict before it is drawn regardless:
// what breaks a cycle of faces that overlap each other in turn.
inline constexpr int maxFailedScans = 100;

// The two Side_Test results of P against Q's plane and of Q against P's.
struct Sides {
  bool pEye = false;
  bool pFar = false;
  bool qEye = false;
  bool qFar = false;
};

// How the comparison of P, the head, with Q comes out: a conflict when P
// cannot be drawn before Q, because Q overlaps P on the screen and does not
// lie wholly behind it. The cheap tests come first; counts the comparison and
// any outline test.
Settled Compare_Faces(const FaceEntry& p, const FaceEntry& q, Sides& s, PaintCounts& counts);
Settled Compare_Faces(const DrawingFaces& d, FaceNumber p, FaceNumber q, Sides& s,
                      PaintCounts& counts);
inline bool In_Conflict(const FaceEntry& p, const FaceEntry& q, Sides& s, PaintCounts& counts) {
  return Compare_Faces(p, q, s, counts) == Settled::conflict;
}

// What a conflict of P and Q asks for, the first of these that applies.
enum class Remedy {
  moveQ,     // Q lies behind P and has not been moved: Q to the front
  splitQ,    // Q reaches in front of P's plane as well as behind it
  splitP,    // P reaches behind Q's plane as well as in front of it
  moveBoth,  // Q was moved before: both marked, Q to the front again
};
Remedy Remedy_For(bool qMoved, const Sides& s);
inline Remedy Remedy_For(const FaceEntry& q, const Sides& s) {
  return Remedy_For(q.moved, s);
}

// An inconsistent face list: leave graphics, write the line, end the program
// with exit code 1.
[[noreturn]] void Stop_Painting(std::string_view line);

// After a scan: counts it, and tells whether the head is to be drawn now,
// because the scan found nothing against it (ok) or because it ends the
// 101st scan in a row without a drawing (a forced paint); attempts counts
// those scans.
bool Scan_Done(bool ok, int& attempts, PaintCounts& counts);

// Draws the head of list, with the lines its drawing has drawn so far;
// Release_Head then takes it off the list and releases it, and the next face
// becomes the head. Returns how it was painted.
FacePaint Draw_Head(const FaceEntry& head, LineDepths& lines, PaintCounts& counts);
inline void Release_Head(FaceList& list) {
  list = std::move(list->next);
}
inline void Paint_Head(FaceList& list, LineDepths& lines, PaintCounts& counts) {
  Draw_Head(*list, lines, counts);
  Release_Head(list);
}
