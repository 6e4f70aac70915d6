#include "hidden/whole_search.h"

#include <cstring>
#include <limits>

namespace {

constexpr float largest = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();

// The float next to f (finite, not the lowest) towards minus infinity, by
// its bits: nextafter is a call into the library, made for most bounds.
float Step_Down(float f) {
  if (f == 0) return -std::numeric_limits<float>::denorm_min();
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  bits = f > 0 ? bits - 1 : bits + 1;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
float Step_Up(float f) {
  return -Step_Down(-f);
}

}  // namespace

// Coordinates beyond the floats' range are tested before they are converted,
// which would overflow.
float Float_Below(Real x) {
  if (!(x < largest)) return largest;
  if (!(x > -largest)) return -infinity;
  const auto f = static_cast<float>(x);
  return f > x ? Step_Down(f) : f;
}
float Float_Above(Real x) {
  if (!(x > -largest)) return -largest;
  if (!(x < largest)) return infinity;
  const auto f = static_cast<float>(x);
  return f < x ? Step_Up(f) : f;
}

void WholeSearch::Clear() {
  quads_.clear();
  firstQuad_ = 0;
}

void WholeSearch::Reserve(std::size_t faces) {
  quads_.reserve((faces + 7) / 8 * 2);
}

void WholeSearch::Place(std::uint32_t slot, const FaceBounds* face) {
  if (slot / 4 >= quads_.size()) {
    // Quads come in pairs, which a search reads at once.
    const Floats never{infinity, infinity, infinity, infinity};
    quads_.push_back({never, never, never, never});
    quads_.push_back({never, never, never, never});
  }
  Quad& quad = quads_[slot / 4];
  const std::uint32_t lane = slot % 4;
  if (face == nullptr) {
    quad.minX[lane] = infinity;
    quad.negMaxX[lane] = infinity;
    return;
  }
  quad.minX[lane] = Float_Below(face->minX);
  quad.minY[lane] = Float_Below(face->minY);
  quad.negMaxX[lane] = -Float_Above(face->maxX);
  quad.negMaxY[lane] = -Float_Above(face->maxY);
}

void WholeSearch::Find(const FaceBounds& head, std::uint64_t bound, const std::vector<Mark>& marks,
                       const std::vector<FaceBounds>& bounds, std::vector<FoundFace>& found) const {
  const float maxX = Float_Above(head.maxX);
  const float maxY = Float_Above(head.maxY);
  const float negMinX = -Float_Below(head.minX);
  const float negMinY = -Float_Below(head.minY);
  const Floats headMaxX{maxX, maxX, maxX, maxX};
  const Floats headMaxY{maxY, maxY, maxY, maxY};
  const Floats headNegMinX{negMinX, negMinX, negMinX, negMinX};
  const Floats headNegMinY{negMinY, negMinY, negMinY, negMinY};
  const auto passes = [&](const Quad& quad) {
    return Lanes_Set((quad.minX < headMaxX) & (quad.minY < headMaxY) &
                     (quad.negMaxX < headNegMinX) & (quad.negMaxY < headNegMinY));
  };
  // Two quads a round, eight faces to a branch, which mostly finds none. The
  // last slots first: they come later in the list, mostly, and the scan takes
  // the nearest last.
  for (std::size_t k = quads_.size(); k > firstQuad_ - firstQuad_ % 2;) {
    k -= 2;
    unsigned passed = passes(quads_[k]) | passes(quads_[k + 1]) << 4;
    // What passed in floats is told exactly by the face itself, which the
    // scan reads next anyway.
    while (passed != 0) {
      const int lane = std::bit_width(passed) - 1;
      passed ^= 1U << lane;
      const std::size_t slot = 4 * k + static_cast<std::size_t>(lane);
      const Mark& mark = marks[slot];
      if (mark.place > bound && Extents_Overlap(head, bounds[slot]))
        found.emplace_back(mark.place, static_cast<FaceNumber>(slot));
    }
  }
}

void WholeSearch::Drawn(std::uint32_t slot, const std::vector<Mark>& marks) {
  Place(slot, nullptr);
  // Faces are mostly drawn in the order they were numbered: the search soon
  // starts well after the first slot.
  const auto drawn = [&](std::size_t s) { return s >= marks.size() || !marks[s].waiting; };
  while (firstQuad_ < quads_.size() && drawn(4 * firstQuad_) && drawn(4 * firstQuad_ + 1) &&
         drawn(4 * firstQuad_ + 2) && drawn(4 * firstQuad_ + 3))
    ++firstQuad_;
}
