/*
 * Translates the painter's face numbers into names and passes each step to the observer.
 * Drawing_Starts fills names_ from the origins, index for index, and Split keeps it up to date as
 * faces are divided, so it has to be told of each split before the pieces appear in later events.
 */
#include "hidden/paint_watch.h"

#include <algorithm>

void ObservedWatch::Drawing_Starts(const DrawingFaces& d) {
  names_.clear();
  names_.reserve(d.origins.size());
  for (const FaceOrigin& origin : d.origins)
    names_.push_back({origin.object, origin.polygon, ""});
  observer_.Drawing_Starts(static_cast<long>(d.Faces()));
}

const FaceName& ObservedWatch::Name(FaceNumber face) const {
  static const FaceName unknown;
  // A number without a name yields an empty one rather than reading past the end.
  return face < names_.size() ? names_[face] : unknown;
}

void ObservedWatch::Scan(long number, FaceNumber head) {
  observer_.Scan(number, Name(head));
}

void ObservedWatch::Compare(FaceNumber p, FaceNumber q, Settled settled, const Sides& s) {
  // Q's side of P's plane is looked at only when P's side settled nothing.
  const bool qTested = settled != Settled::pBehindQ;
  observer_.Compare(Name(p), Name(q),
                    {settled, s.pEye, s.pFar, qTested && s.qEye, qTested && s.qFar, qTested});
}

void ObservedWatch::Move(FaceNumber q, FaceNumber p, bool bothMarked) {
  observer_.Move(Name(q), Name(p), bothMarked);
}

void ObservedWatch::Split(FaceNumber face, FaceNumber alongPlaneOf, FaceNumber piece) {
  // A copy, because names_[face] is overwritten below while the observer still needs the name from
  // before the split.
  const FaceName whole = Name(face);
  if (piece == noFace) {
    observer_.Split(whole, Name(alongPlaneOf), whole, nullptr);
    return;
  }
  const auto part = [&](const char* which) {
    FaceName name = whole;
    // An unsplit face gives "a" and "b"; splitting "a" again gives "a.a" and "a.b".
    name.piece += name.piece.empty() ? which : std::string(".") + which;
    return name;
  };
  if (names_.size() <= std::max(face, piece)) names_.resize(std::max(face, piece) + std::size_t{1});
  names_[face] = part("a");
  names_[piece] = part("b");
  observer_.Split(whole, Name(alongPlaneOf), Name(face), &Name(piece));
}

void ObservedWatch::Forced(FaceNumber head) {
  observer_.Forced(Name(head));
}

void ObservedWatch::Painted(FaceNumber head, const FaceEntry& painted, const FacePaint& paint) {
  observer_.Paint_Sides(Name(head), *painted.polygon, paint, painted.sides);
}
