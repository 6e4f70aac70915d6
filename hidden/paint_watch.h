// What the painter tells about its steps, one kind for each kind of drawing:
// NoWatch, whose calls are empty and vanish when the painter is compiled, so
// a drawing nobody watches is the plain painter; and ObservedWatch, which
// names the faces and tells a PaintObserver. Private to hidden/.
#pragma once

#include <vector>

#include "hidden/drawing_faces.h"
#include "hidden/faces.h"
#include "hidden/paint_observer.h"
#include "hidden/scan_steps.h"

struct NoWatch {
  static constexpr bool observed = false;
  void Scan(long /*number*/, FaceNumber /*head*/) {}
  void Compare(FaceNumber /*p*/, FaceNumber /*q*/, Settled /*settled*/, const Sides& /*s*/) {}
  void Move(FaceNumber /*q*/, FaceNumber /*p*/, bool /*bothMarked*/) {}
  void Split(FaceNumber /*face*/, FaceNumber /*alongPlaneOf*/, FaceNumber /*piece*/) {}
  void Forced(FaceNumber /*head*/) {}
  void Painted(FaceNumber /*head*/, const FaceEntry& /*painted*/, const FacePaint& /*paint*/) {}
};

class ObservedWatch {
 public:
  static constexpr bool observed = true;
  explicit ObservedWatch(PaintObserver& observer) : observer_(observer) {}

  // The sorted drawing, before the first scan: its faces are named by their
  // origins.
  void Drawing_Starts(const DrawingFaces& drawing);
  void Scan(long number, FaceNumber head);
  void Compare(FaceNumber p, FaceNumber q, Settled settled, const Sides& s);
  void Move(FaceNumber q, FaceNumber p, bool bothMarked);
  // After face was split along alongPlaneOf's plane: face keeps one part,
  // piece (none when nothing was split off) holds the other.
  void Split(FaceNumber face, FaceNumber alongPlaneOf, FaceNumber piece);
  void Forced(FaceNumber head);
  // After the head was drawn (as painted, with paint), before it is released.
  void Painted(FaceNumber head, const FaceEntry& painted, const FacePaint& paint);
  void Drawing_Ends(const PaintCounts& counts) { observer_.Drawing_Ends(counts); }

 private:
  const FaceName& Name(FaceNumber face) const;

  PaintObserver& observer_;
  std::vector<FaceName> names_;  // by face number in the drawing
};
