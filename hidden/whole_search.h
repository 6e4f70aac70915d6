// The search of a short list of waiting faces (a few hundred, the built-in
// scene's) without a grid: the extents of all its faces side by side as
// floats rounded outward, four faces to one comparison of four lanes. For so
// few faces reading them all costs less than finding their cells.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "hidden/drawing_faces.h"
#include "hidden/list_places.h"

// The lanes of a comparison of four floats that hold, as the low four bits:
// one instruction where the processor has it, rather than a lane at a time.
using Lanes = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));
inline unsigned Lanes_Set(Lanes lanes) {
#if defined(__SSE__)
  return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(lanes)));
#else
  return static_cast<unsigned>((lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8));
#endif
}

// The largest float not above x, and the smallest not below it: bounds in
// floats that never cut a double extent short.
float Float_Below(Real x);
float Float_Above(Real x);

class WholeSearch {
 public:
  // Searches nothing until faces are placed.
  void Clear();
  // Room for `faces` slots at once.
  void Reserve(std::size_t faces);
  bool Empty() const { return quads_.empty(); }

  // The slot holds the extent from now on; none: the face was drawn, and
  // never passes again.
  void Place(std::uint32_t slot, const FaceBounds* extent);
  // Appends to found the faces whose extents (bounds, by slot) overlap head's
  // strictly and whose places come after bound, the later places mostly first.
  void Find(const FaceBounds& head, std::uint64_t bound, const std::vector<Mark>& marks,
            const std::vector<FaceBounds>& bounds, std::vector<FoundFace>& found) const;
  // After the face of slot was drawn (its mark waits no more).
  void Drawn(std::uint32_t slot, const std::vector<Mark>& marks);

 private:
  // The extents of four faces side by side, slots 4k to 4k + 3, in floats
  // rounded outward, the upper bounds negated: one comparison of four lanes
  // tests a bound of all four, and a face that overlaps the head strictly
  // always passes. Drawn faces and missing slots never pass.
  using Floats = float __attribute__((vector_size(4 * sizeof(float))));
  struct Quad {
    Floats minX;
    Floats minY;
    Floats negMaxX;
    Floats negMaxY;
  };

  std::vector<Quad> quads_;    // by slot / 4
  std::size_t firstQuad_ = 0;  // none before it holds a waiting face
};
