#include "hidden/paint_watch.h"

void ObservedWatch::Name_Collected(const FaceList& list, const FaceEntry* oldHead,
                                   const SceneObject& object) {
  // The object's polygons run newest first; polygon n counts from the oldest.
  std::unordered_map<const Polygon*, int> numbers;
  int count = 0;
  for (const Polygon& p : object.polygons) {
    numbers.emplace(&p, count);
    ++count;
  }
  for (const FaceEntry* face = list.get(); face != nullptr && face != oldHead;
       face = face->next.get()) {
    const auto found = numbers.find(face->polygon);
    names_[face] = {&object, found != numbers.end() ? count - found->second : 0, ""};
  }
}

void ObservedWatch::Drawing_Starts(const FaceList& list) {
  long faces = 0;
  for (const FaceEntry* face = list.get(); face != nullptr; face = face->next.get())
    ++faces;
  observer_.Drawing_Starts(faces);
}

const FaceName& ObservedWatch::Name(const FaceEntry& face) const {
  static const FaceName unknown;
  if (&face == lastFace_) return *lastName_;
  const auto found = names_.find(&face);
  if (found == names_.end()) return unknown;
  lastFace_ = &face;
  lastName_ = &found->second;
  return found->second;
}

void ObservedWatch::Scan(long number, const FaceEntry& head) {
  observer_.Scan(number, Name(head));
}

void ObservedWatch::Compare(const FaceEntry& p, const FaceEntry& q, Settled settled,
                            const Sides& s) {
  // Q's side of P's plane is looked at only when P's side settled nothing.
  const bool qTested = settled != Settled::pBehindQ;
  observer_.Compare(Name(p), Name(q),
                    {settled, s.pEye, s.pFar, qTested && s.qEye, qTested && s.qFar, qTested});
}

void ObservedWatch::Move(const FaceEntry& q, const FaceEntry& p, bool bothMarked) {
  observer_.Move(Name(q), Name(p), bothMarked);
}

void ObservedWatch::Split(const FaceEntry& face, const FaceEntry& alongPlaneOf,
                          const FaceEntry* piece) {
  const FaceName whole = Name(face);
  if (piece == nullptr) {
    observer_.Split(whole, Name(alongPlaneOf), whole, nullptr);
    return;
  }
  const auto part = [&](const char* which) {
    FaceName name = whole;
    name.piece += name.piece.empty() ? which : std::string(".") + which;
    return name;
  };
  names_[&face] = part("a");
  names_[piece] = part("b");
  observer_.Split(whole, Name(alongPlaneOf), Name(face), &Name(*piece));
}

void ObservedWatch::Forced(const FaceEntry& head) {
  observer_.Forced(Name(head));
}

void ObservedWatch::Painted(const FaceEntry& head, const FacePaint& paint) {
  observer_.Paint_Sides(Name(head), *head.polygon, paint, head.sides);
  names_.erase(&head);
}
