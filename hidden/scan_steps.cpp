/*
 * Holds the single steps of a scan: comparing the head P with a face Q, choosing what to do on a
 * conflict, and deciding when the head is drawn. The comparison leaves its side results in Sides,
 * and Remedy_For reads them to pick a move or a split.
 */
#include "hidden/scan_steps.h"

#include <utility>

#include "hidden/face_tests.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "platform/text_screen.h"
#include "scene/draw.h"

Settled Compare_Faces(const FaceEntry& p, const FaceEntry& q, Sides& s, PaintCounts& counts) {
  ++counts.comparisons;
  if (!Extents_Overlap(p, q)) return Settled::extentsApart;
  Side_Test(q.plane, *p.polygon, s.pEye, s.pFar);
  // This early return leaves qEye and qFar as the caller passed them.
  if (s.pFar || (q.edgeOn && s.pEye)) return Settled::pBehindQ;
  Side_Test(p.plane, *q.polygon, s.qEye, s.qFar);
  if (s.qEye || (p.edgeOn && s.qFar)) return Settled::qInFrontOfP;
  ++counts.overlapTests;
  return Faces_Overlap(*p.polygon, *q.polygon, p.side, q.side) ? Settled::conflict
                                                               : Settled::outlinesApart;
}

// Runs the same tests in the same order as the overload above, so a change to one belongs in both.
Settled Compare_Faces(const DrawingFaces& d, FaceNumber p, FaceNumber q, Sides& s,
                      PaintCounts& counts) {
  ++counts.comparisons;
  if (!Extents_Overlap(d.bounds[p], d.bounds[q])) return Settled::extentsApart;
  const FaceCore& cp = d.core[p];
  const FaceCore& cq = d.core[q];
  const DrawingCorners pCorners = Corners_Of(d, p);
  Side_Test(cq.plane, pCorners, s.pEye, s.pFar);
  if (s.pFar || (cq.edgeOn && s.pEye)) return Settled::pBehindQ;
  const DrawingCorners qCorners = Corners_Of(d, q);
  Side_Test(cp.plane, qCorners, s.qEye, s.qFar);
  if (s.qEye || (cp.edgeOn && s.qFar)) return Settled::qInFrontOfP;
  ++counts.overlapTests;
  return Faces_Overlap(pCorners, qCorners, cp.side, cq.side) ? Settled::conflict
                                                             : Settled::outlinesApart;
}

Remedy Remedy_For(bool qMoved, const Sides& s) {
  // Q moves at most once by this rule; after that a split is preferred. With Q already moved, pEye
  // true and qFar false, the answer is splitQ.
  if (!qMoved && (s.pEye || s.qFar)) return Remedy::moveQ;
  if (!s.qFar) return Remedy::splitQ;
  if (!s.pEye) return Remedy::splitP;
  // Reached only when Q has moved before and both pEye and qFar hold, so neither plane cuts the
  // other face.
  return Remedy::moveBoth;
}

void Stop_Painting(std::string_view line) {
  // Graphics is left first, so that the line is written afterwards.
  CloseGraph();
  WriteLine(line);
  Halt(1);
}

bool Scan_Done(bool ok, int& attempts, PaintCounts& counts) {
  ++attempts;
  ++counts.scans;
  // attempts counts scans since the last drawn head, so failed scan number maxFailedScans + 1
  // forces the paint, which guarantees that the painter ends.
  if (!ok && attempts <= maxFailedScans) return false;
  if (!ok) ++counts.forcedPaints;
  attempts = 0;
  return true;
}

FacePaint Draw_Head(const FaceEntry& head, LineDepths& lines, PaintCounts& counts) {
  FacePaint paint = Face_Paint(head);
  // Paint_Face needs the finished paint, and its result is stored there for the watcher.
  paint.kept = Paint_Face(head, paint, lines);
  ++counts.drawn;
  return paint;
}
