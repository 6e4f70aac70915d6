// What the painter tells about its steps, one kind for each kind of drawing:
// NoWatch, whose calls are empty and vanish when the painter is compiled, so
// a drawing nobody watches is the plain painter; and ObservedWatch, which
// names the faces and tells a PaintObserver. Private to hidden/.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "hidden/faces.h"
#include "hidden/paint_observer.h"
#include "hidden/scan_steps.h"

struct NoWatch {
  void Scan(long /*number*/, const FaceEntry& /*head*/) {}
  void Compare(const FaceEntry& /*p*/, const FaceEntry& /*q*/, Settled /*settled*/,
               const Sides& /*s*/) {}
  void Move(const FaceEntry& /*q*/, const FaceEntry& /*p*/, bool /*bothMarked*/) {}
  void Split(const FaceEntry& /*face*/, const FaceEntry& /*alongPlaneOf*/,
             const FaceEntry* /*piece*/) {}
  void Forced(const FaceEntry& /*head*/) {}
  void Painted(const FaceEntry& /*head*/, const FacePaint& /*paint*/) {}
};

// The names of a drawing's entries, by entry: one open-addressed table of
// (entry, name number) with linear probing, since the painter asks for a
// name at every comparison; the names themselves stay where they were made
// (a deque), so that a name handed out stays valid.
class EntryNames {
 public:
  // The name of face, made empty when it has none.
  FaceName& operator[](const FaceEntry* face);
  const FaceName* Find(const FaceEntry* face) const;
  void Erase(const FaceEntry* face);

 private:
  struct Slot {
    const FaceEntry* key = nullptr;  // none: empty; Gone(): erased
    std::uint32_t name = 0;
  };
  static const FaceEntry* Gone() { return reinterpret_cast<const FaceEntry*>(&goneMark); }
  static std::size_t Hash(const FaceEntry* face);
  void Grow();

  static const char goneMark;
  std::vector<Slot> slots_;  // a power of two long
  std::size_t used_ = 0;     // slots holding a name or erased
  std::deque<FaceName> names_;
};

class ObservedWatch {
 public:
  explicit ObservedWatch(PaintObserver& observer) : observer_(observer) {}

  // The faces that Collect_Faces put in front of oldHead are object's.
  void Name_Collected(const FaceList& list, const FaceEntry* oldHead, const SceneObject& object);
  // The sorted list, before the first scan.
  void Drawing_Starts(const FaceList& list);
  void Scan(long number, const FaceEntry& head);
  void Compare(const FaceEntry& p, const FaceEntry& q, Settled settled, const Sides& s);
  void Move(const FaceEntry& q, const FaceEntry& p, bool bothMarked);
  // After face was split along alongPlaneOf's plane: face keeps one part,
  // piece (none when nothing was split off) holds the other.
  void Split(const FaceEntry& face, const FaceEntry& alongPlaneOf, const FaceEntry* piece);
  void Forced(const FaceEntry& head);
  // After the head was drawn, before it is released.
  void Painted(const FaceEntry& head, const FacePaint& paint);
  void Drawing_Ends(const PaintCounts& counts) { observer_.Drawing_Ends(counts); }

 private:
  const FaceName& Name(const FaceEntry& face) const;

  PaintObserver& observer_;
  // By entry: an entry keeps its place in memory while it waits, whatever
  // polygon clipping or splitting gives it.
  EntryNames names_;
  // The entry named last and its name: a scan names its head at every
  // comparison.
  mutable const FaceEntry* lastFace_ = nullptr;
  mutable const FaceName* lastName_ = nullptr;
};
