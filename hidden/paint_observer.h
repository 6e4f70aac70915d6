// Watching the painter decide: every scan, comparison, move, split, forced and
// plain paint of a drawing, told to one observer. Nobody listens unless an
// observer is set; then the painter runs the same steps and draws the same
// calls, and reports each step as it takes it.
#pragma once

#include <string>

#include "hidden/face_paint.h"
#include "hidden/paint_counts.h"
#include "scene/store.h"

// A face of a drawing as the store knows it: polygon n (from 1, in the order
// the object's polygons were added) of the object; a piece of a split face
// has the path of pieces behind it, "a" for the part the face kept (on the
// positive side of the plane) and "b" for the part split off: "a.b".
struct FaceName {
  const SceneObject* object = nullptr;  // none for a face not collected from an object
  int polygon = 0;                      // 0 when not known
  std::string piece;
};

// The test that settled a comparison of the head P with Q: the first that
// holds, in the painter's order. Faces whose extents do not overlap are only
// stepped over, and never reported.
enum class Settled {
  extentsApart,   // the screen extents do not overlap strictly
  pBehindQ,       // P lies behind Q's plane (or Q is seen edge-on and P is in front of it)
  qInFrontOfP,    // Q lies in front of P's plane (or P is seen edge-on and Q is behind it)
  outlinesApart,  // the outlines on the screen do not overlap
  conflict,       // Q stands against drawing P now
};

// The comparison's four side results: P against Q's plane (pEye: P lies wholly
// in front of it, on the eye's side; pFar: wholly behind) and Q against P's.
struct Comparison {
  Settled settled = Settled::conflict;
  bool pEye = false;
  bool pFar = false;
  bool qEye = false;
  bool qFar = false;
  bool qTested = false;  // Q was tested against P's plane: qEye and qFar hold results
};

class PaintObserver {
 public:
  virtual ~PaintObserver() = default;
  // A drawing begins, with the faces sorted (and clipped at depth 1.0).
  virtual void Drawing_Starts(long /*faces*/) {}
  // Scan number n (from 1 in each drawing) begins with head at the front.
  virtual void Scan(long /*number*/, const FaceName& /*head*/) {}
  virtual void Compare(const FaceName& /*p*/, const FaceName& /*q*/, const Comparison& /*how*/) {}
  // Q was moved to the front, ahead of P; bothMarked when Q had been moved before.
  virtual void Move(const FaceName& /*q*/, const FaceName& /*p*/, bool /*bothMarked*/) {}
  // face was split along the plane of alongPlaneOf into kept and piece (none:
  // nothing was split off).
  virtual void Split(const FaceName& /*face*/, const FaceName& /*alongPlaneOf*/,
                     const FaceName& /*kept*/, const FaceName* /*piece*/) {}
  // The head is drawn all the same after 101 scans without a drawing.
  virtual void Forced(const FaceName& /*head*/) {}
  // face was drawn as paint says; its polygon is valid until the call returns.
  virtual void Paint(const FaceName& /*face*/, const Polygon& /*polygon*/,
                     const FacePaint& /*paint*/) {}
  // The same, with the store edge of each side of polygon (side k ends at
  // corner k; null for a side a cut made), or null for a face made without
  // side records: the one the painter calls. Tells Paint unless overridden.
  virtual void Paint_Sides(const FaceName& face, const Polygon& polygon, const FacePaint& paint,
                           const Edge* const* /*sides*/) {
    Paint(face, polygon, paint);
  }
  // Every face is drawn; counts are the painter's own for this drawing.
  virtual void Drawing_Ends(const PaintCounts& /*counts*/) {}
};

// Tells two observers each event, first a, then b.
class BothObservers final : public PaintObserver {
 public:
  BothObservers(PaintObserver& a, PaintObserver& b) : a_(a), b_(b) {}
  void Drawing_Starts(long faces) override;
  void Scan(long number, const FaceName& head) override;
  void Compare(const FaceName& p, const FaceName& q, const Comparison& how) override;
  void Move(const FaceName& q, const FaceName& p, bool bothMarked) override;
  void Split(const FaceName& face, const FaceName& alongPlaneOf, const FaceName& kept,
             const FaceName* piece) override;
  void Forced(const FaceName& head) override;
  void Paint(const FaceName& face, const Polygon& polygon, const FacePaint& paint) override;
  void Paint_Sides(const FaceName& face, const Polygon& polygon, const FacePaint& paint,
                   const Edge* const* sides) override;
  void Drawing_Ends(const PaintCounts& counts) override;

 private:
  PaintObserver& a_;
  PaintObserver& b_;
};

// The observer of the drawings that follow, or none (the start): a drawing
// nobody watches runs the plain painter, which pays nothing for the watching.
void Watch_Painter(PaintObserver* observer);
PaintObserver* Painter_Observer();
