#include "hidden/paint_watch.h"

#include <unordered_map>

const char EntryNames::goneMark = 0;

std::size_t EntryNames::Hash(const FaceEntry* face) {
  // Entries lie apart by their size: the address's middle bits, mixed.
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face));
  v ^= v >> 29;
  v *= 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(v >> 20);
}

void EntryNames::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  used_ = 0;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == nullptr || slot.key == Gone()) continue;
    std::size_t k = Hash(slot.key) & mask;
    while (slots_[k].key != nullptr)
      k = (k + 1) & mask;
    slots_[k] = slot;
    ++used_;
  }
}

FaceName& EntryNames::operator[](const FaceEntry* face) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t k = Hash(face) & mask;
  std::size_t firstGone = slots_.size();
  while (slots_[k].key != nullptr) {
    if (slots_[k].key == face) return names_[slots_[k].name];
    if (slots_[k].key == Gone() && firstGone == slots_.size()) firstGone = k;
    k = (k + 1) & mask;
  }
  if (firstGone != slots_.size()) {
    k = firstGone;
  } else {
    ++used_;
  }
  slots_[k] = {face, static_cast<std::uint32_t>(names_.size())};
  names_.emplace_back();
  return names_.back();
}

const FaceName* EntryNames::Find(const FaceEntry* face) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = Hash(face) & mask; slots_[k].key != nullptr; k = (k + 1) & mask) {
    if (slots_[k].key == face) return &names_[slots_[k].name];
  }
  return nullptr;
}

void EntryNames::Erase(const FaceEntry* face) {
  if (slots_.empty()) return;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = Hash(face) & mask; slots_[k].key != nullptr; k = (k + 1) & mask) {
    if (slots_[k].key == face) {
      slots_[k].key = Gone();
      return;
    }
  }
}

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
  const FaceName* found = names_.Find(&face);
  if (found == nullptr) return unknown;
  lastFace_ = &face;
  lastName_ = found;
  return *found;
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
  names_.Erase(&head);
}
