/*
 * Holds the one observer that drawings report to, and relays events to a pair of observers.
 * Draw_Hidden_Objects asks for the pointer once as it starts, so a change takes effect with the
 * next drawing. BothObservers passes each call on unchanged, a_ before b_, and keeps only
 * references, so both observers must outlive it.
 */
#include "hidden/paint_observer.h"

namespace {

// Set by the tools that show the painting; the program itself never sets it.
PaintObserver* observer = nullptr;

}  // namespace

// Ownership stays with the caller, who must clear the pointer with null before destroying the
// observer.
void Watch_Painter(PaintObserver* watcher) {
  observer = watcher;
}

PaintObserver* Painter_Observer() {
  return observer;
}

void BothObservers::Drawing_Starts(long faces) {
  a_.Drawing_Starts(faces);
  b_.Drawing_Starts(faces);
}

void BothObservers::Scan(long number, const FaceName& head) {
  a_.Scan(number, head);
  b_.Scan(number, head);
}

void BothObservers::Compare(const FaceName& p, const FaceName& q, const Comparison& how) {
  a_.Compare(p, q, how);
  b_.Compare(p, q, how);
}

void BothObservers::Move(const FaceName& q, const FaceName& p, bool bothMarked) {
  a_.Move(q, p, bothMarked);
  b_.Move(q, p, bothMarked);
}

// piece may be null when nothing was split off, and is handed on as it is.
void BothObservers::Split(const FaceName& face, const FaceName& alongPlaneOf, const FaceName& kept,
                          const FaceName* piece) {
  a_.Split(face, alongPlaneOf, kept, piece);
  b_.Split(face, alongPlaneOf, kept, piece);
}

void BothObservers::Forced(const FaceName& head) {
  a_.Forced(head);
  b_.Forced(head);
}

void BothObservers::Paint(const FaceName& face, const Polygon& polygon, const FacePaint& paint) {
  a_.Paint(face, polygon, paint);
  b_.Paint(face, polygon, paint);
}

// Forwarded as Paint_Sides, not Paint, so an observer that overrides it still receives the sides;
// the base version falls back to Paint.
void BothObservers::Paint_Sides(const FaceName& face, const Polygon& polygon,
                                const FacePaint& paint, const Edge* const* sides) {
  a_.Paint_Sides(face, polygon, paint, sides);
  b_.Paint_Sides(face, polygon, paint, sides);
}

void BothObservers::Drawing_Ends(const PaintCounts& counts) {
  a_.Drawing_Ends(counts);
  b_.Drawing_Ends(counts);
}
