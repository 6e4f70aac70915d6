#include "hidden/waiting_faces.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "hidden/scan_steps.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

// Two coordinates compared at once, the x and the y of an extent's corner.
using Pair = Real __attribute__((vector_size(2 * sizeof(Real))));

// Places start in the middle of their range, so that faces moved to the front
// find room below the head and pieces linked at the end room above the tail.
constexpr std::uint64_t firstPlace = std::uint64_t{1} << 62;

// Levels beyond this many would only follow an absurdly wide extent: the last
// one is a single cell that holds every face too large for the others.
constexpr int mostLevels = 48;

// Found faces up to this many are sorted in place by insertion.
constexpr std::size_t fewFound = 24;

template <typename Extent>
Real Larger_Side(const Extent& box) {
  return std::max(box.maxX - box.minX, box.maxY - box.minY);
}

// The cell, 0 to count - 1, of coordinate x in cells of 1 / perCell from
// origin, the last beginning at `last`; coordinates beyond either end fall in
// the end cells. Tested before
// the product, so that no coordinate, however far, overflows. Faces and heads
// are placed by this one function, so a face whose extent overlaps the head's
// shares a cell with it.
int Cell_Index(Real x, Real origin, Real last, Real perCell, int count) {
  if (!(x > origin)) return 0;
  if (!(x < last)) return count - 1;
  return std::min(static_cast<int>((x - origin) * perCell), count - 1);
}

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

// The largest float not above x, and the smallest not below it. Coordinates
// beyond the floats' range are tested before they are converted, which would
// overflow.
float Below(Real x) {
  if (!(x < largest)) return largest;
  if (!(x > -largest)) return -infinity;
  const auto f = static_cast<float>(x);
  return f > x ? Step_Down(f) : f;
}
float Above(Real x) {
  if (!(x > -largest)) return -largest;
  if (!(x < largest)) return infinity;
  const auto f = static_cast<float>(x);
  return f < x ? Step_Up(f) : f;
}

// The lanes of a comparison of four floats that hold, as the low four bits.
using Lanes = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));
unsigned Lanes_Set(Lanes lanes) {
#if defined(__SSE__)
  return static_cast<unsigned>(_mm_movemask_ps(std::bit_cast<__m128>(lanes)));
#else
  return static_cast<unsigned>((lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8));
#endif
}

}  // namespace

bool WaitingFaces::Index_List() {
  slots_.clear();
  marks_.clear();
  quads_.clear();
  firstQuad_ = 0;
  levels_.clear();
  // Room for a short list at once; a long one grows as it must.
  slots_.reserve(few_ + 1);
  marks_.reserve(few_ + 1);
  found_.reserve(fewFound);
  FaceEntry* before = nullptr;
  for (FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    if (face->slot < slots_.size() && marks_[face->slot].face == face) return false;
    Add(*face, before);
    before = face;
  }
  if (slots_.empty()) return true;
  gap_ = firstPlace / (slots_.size() + 1);
  for (std::size_t i = 0; i < marks_.size(); ++i)
    marks_[i].place = firstPlace + i * gap_;
  if (slots_.size() <= few_) {
    quads_.reserve((slots_.size() + 7) / 8 * 2);
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
      Place_In_Quad(slot, marks_[slot].face);
    return true;
  }
  // The grid is laid out from the faces' extents side by side.
  std::vector<Box> boxes;
  boxes.reserve(marks_.size());
  for (const Mark& mark : marks_)
    boxes.push_back({mark.face->minX, mark.face->minY, mark.face->maxX, mark.face->maxY});
  Lay_Out_Grid(boxes);
  Fill_Grid(boxes);
  return true;
}

void WaitingFaces::Place_In_Quad(std::uint32_t slot, const FaceEntry* face) {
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
  quad.minX[lane] = Below(face->minX);
  quad.minY[lane] = Below(face->minY);
  quad.negMaxX[lane] = -Above(face->maxX);
  quad.negMaxY[lane] = -Above(face->maxY);
}

void WaitingFaces::Find_In_Quads(const FaceEntry& head, std::uint64_t bound) {
  const float maxX = Above(head.maxX);
  const float maxY = Above(head.maxY);
  const float negMinX = -Below(head.minX);
  const float negMinY = -Below(head.minY);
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
      const Mark& mark = marks_[4 * k + static_cast<std::size_t>(lane)];
      if (mark.place > bound && Extents_Overlap(head, *mark.face))
        found_.emplace_back(mark.place, mark.face);
    }
  }
}

void WaitingFaces::Add(FaceEntry& face, FaceEntry* before) {
  face.slot = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back({before, 0});
  marks_.push_back({0, &face, 0});
}

void WaitingFaces::Renumber() {
  std::uint64_t count = 0;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get())
    ++count;
  gap_ = std::max<std::uint64_t>(firstPlace / (count + 1), 1);
  std::uint64_t place = firstPlace;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    marks_[face->slot].place = place;
    place += gap_;
  }
}

void WaitingFaces::Lay_Out_Grid(const std::vector<Box>& boxes) {
  std::vector<Real> sides;
  sides.reserve(boxes.size());
  for (const Box& box : boxes)
    sides.push_back(Larger_Side(box));
  const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  const Real median = *middle;

  // The grid spans the faces of ordinary size; the few far larger ones (cut
  // at the near limit, close to the eye) reach into its border cells.
  Real minX = std::numeric_limits<Real>::max();
  Real minY = minX;
  Real maxX = std::numeric_limits<Real>::lowest();
  Real maxY = maxX;
  for (const Box& box : boxes) {
    if (Larger_Side(box) > 16 * median) continue;
    minX = std::min(minX, box.minX);
    minY = std::min(minY, box.minY);
    maxX = std::max(maxX, box.maxX);
    maxY = std::max(maxY, box.maxY);
  }
  const Real width = std::isfinite(maxX - minX) ? std::max<Real>(maxX - minX, 0) : 1;
  const Real height = std::isfinite(maxY - minY) ? std::max<Real>(maxY - minY, 0) : 1;
  originX_ = std::isfinite(minX) ? minX : 0;
  originY_ = std::isfinite(minY) ? minY : 0;

  // Cells a little larger than the median face, which then lies in about
  // three cells; never more than about twice as many cells as faces.
  const Real faces = static_cast<Real>(boxes.size());
  Real cell = std::max({1.5 * median, std::sqrt(width * height / (2 * faces)),
                        std::max(width, height) / (2 * faces)});
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;

  levels_.clear();
  std::size_t cells = 0;
  for (;;) {
    Level level;
    level.cell = cell;
    level.perCell = 1 / cell;
    level.firstCell = cells;
    const bool last = static_cast<int>(levels_.size()) + 1 == mostLevels;
    if (!last && cell <= width) level.columns = static_cast<int>(width / cell) + 1;
    if (!last && cell <= height) level.rows = static_cast<int>(height / cell) + 1;
    level.lastX = originX_ + cell * (level.columns - 1);
    level.lastY = originY_ + cell * (level.rows - 1);
    cells += static_cast<std::size_t>(level.columns) * static_cast<std::size_t>(level.rows);
    levels_.push_back(level);
    if (level.columns == 1 && level.rows == 1) break;
    cell *= 4;
  }
  cellBegin_.assign(cells, 0);
  cellEnd_.assign(cells, 0);
  addedFirst_.assign(cells, -1);
  added_.clear();
}

void WaitingFaces::Fill_Grid(const std::vector<Box>& boxes) {
  // Counted first, then laid out cell after cell, each face in the cells
  // found for it once.
  std::vector<CellRange> ranges(slots_.size());
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    Waiting& w = slots_[slot];
    w.level = Level_Of(boxes[slot]);
    Level& level = levels_[static_cast<std::size_t>(w.level)];
    ++level.live;
    const CellRange range = Cells_Of(level, boxes[slot]);
    ranges[slot] = range;
    for (int r = range.r0; r <= range.r1; ++r) {
      for (int c = range.c0; c <= range.c1; ++c)
        ++cellEnd_[Cell(level, c, r)];
    }
  }
  std::uint32_t total = 0;
  for (std::size_t k = 0; k < cellEnd_.size(); ++k) {
    cellBegin_[k] = total;
    total += cellEnd_[k];
    cellEnd_[k] = cellBegin_[k];
  }
  entries_.resize(total);
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    const Level& level = levels_[static_cast<std::size_t>(slots_[slot].level)];
    const CellRange& range = ranges[slot];
    const Entry entry = Entry_Of(slot, boxes[slot]);
    for (int r = range.r0; r <= range.r1; ++r) {
      for (int c = range.c0; c <= range.c1; ++c) {
        entries_[cellEnd_[Cell(level, c, r)]++] = Placed(entry, c == range.c0, r == range.r0);
      }
    }
  }
}

int WaitingFaces::Level_Of(const Box& box) const {
  const Real side = Larger_Side(box);
  int level = 0;
  const int last = static_cast<int>(levels_.size()) - 1;
  while (level < last && side > 2 * levels_[static_cast<std::size_t>(level)].cell)
    ++level;
  return level;
}

WaitingFaces::CellRange WaitingFaces::Cells_Of(const Level& level, const Box& box) const {
  return {Cell_Index(box.minX, originX_, level.lastX, level.perCell, level.columns),
          Cell_Index(box.maxX, originX_, level.lastX, level.perCell, level.columns),
          Cell_Index(box.minY, originY_, level.lastY, level.perCell, level.rows),
          Cell_Index(box.maxY, originY_, level.lastY, level.perCell, level.rows)};
}

WaitingFaces::Entry WaitingFaces::Entry_Of(std::uint32_t slot, const Box& box) const {
  Entry e;
  e.minX = box.minX;
  e.minY = box.minY;
  e.maxX = box.maxX;
  e.maxY = box.maxY;
  e.slot = slot;
  e.tag = marks_[slot].version & versionMask;
  return e;
}

void WaitingFaces::Enter_Grid(std::uint32_t slot) {
  Waiting& w = slots_[slot];
  const FaceEntry& face = *marks_[slot].face;
  const Box box{face.minX, face.minY, face.maxX, face.maxY};
  w.level = Level_Of(box);
  Level& level = levels_[static_cast<std::size_t>(w.level)];
  ++level.live;
  const CellRange range = Cells_Of(level, box);
  const Entry entry = Entry_Of(slot, box);
  Added added{entry, -1};
  for (int r = range.r0; r <= range.r1; ++r) {
    for (int c = range.c0; c <= range.c1; ++c) {
      added.entry = Placed(entry, c == range.c0, r == range.r0);
      std::int32_t& first = addedFirst_[Cell(level, c, r)];
      added.next = first;
      added_.push_back(added);
      first = static_cast<std::int32_t>(added_.size() - 1);
    }
  }
}

void WaitingFaces::Leave_Grid(std::uint32_t slot) {
  --levels_[static_cast<std::size_t>(slots_[slot].level)].live;
  ++marks_[slot].version;
}

bool WaitingFaces::Passes(const Entry& e, std::uint32_t needed, const Box& head) {
  // Both axes at once: (minX, minY) below the head's (maxX, maxY) and
  // (maxX, maxY) above its (minX, minY), the same four strict comparisons.
  Pair low;
  Pair high;
  std::memcpy(&low, &e.minX, sizeof low);
  std::memcpy(&high, &e.maxX, sizeof high);
  const auto overlaps = (low < Pair{head.maxX, head.maxY}) & (high > Pair{head.minX, head.minY});
  return (overlaps[0] & overlaps[1] & static_cast<std::int64_t>((e.tag & needed) == needed)) != 0;
}

bool WaitingFaces::Meet(const Entry& e, std::uint64_t bound) {
  const Mark& mark = marks_[e.slot];
  if (mark.face == nullptr || (mark.version & versionMask) != (e.tag & versionMask)) return false;
  if (mark.place > bound) found_.emplace_back(mark.place, mark.face);
  return true;
}

void WaitingFaces::Find_Overlapping(const FaceEntry& face, const FaceEntry& after) {
  found_.clear();
  const std::uint64_t bound = marks_[after.slot].place;
  if (Searched_Whole()) Find_In_Quads(face, bound);
  const Box head{face.minX, face.minY, face.maxX, face.maxY};
  for (const Level& level : levels_) {
    if (level.live == 0) continue;
    const CellRange range = Cells_Of(level, head);
    for (int r = range.r0; r <= range.r1; ++r) {
      for (int c = range.c0; c <= range.c1; ++c) {
        const std::size_t k = Cell(level, c, r);
        const std::uint32_t needed =
            (c == range.c0 ? 0 : firstColumn) | (r == range.r0 ? 0 : firstRow);
        // The entries that pass, noted without a branch: about one in four
        // does, unpredictably.
        const std::uint32_t begin = cellBegin_[k];
        std::uint32_t end = cellEnd_[k];
        if (hits_.size() < end - begin) hits_.resize(end - begin);
        std::size_t passed = 0;
        for (std::uint32_t i = begin; i < end; ++i) {
          hits_[passed] = i;
          passed += Passes(entries_[i], needed, head) ? 1 : 0;
        }
        // Entries of drawn faces and of older extents leave their cells, the
        // last first, so that the entry taking each one's place has been met.
        for (std::size_t h = passed; h-- > 0;) {
          const std::uint32_t i = hits_[h];
          if (!Meet(entries_[i], bound)) entries_[i] = entries_[--end];
        }
        cellEnd_[k] = end;
        std::int32_t* link = &addedFirst_[k];
        while (*link >= 0) {
          Added& a = added_[static_cast<std::size_t>(*link)];
          if (!Passes(a.entry, needed, head) || Meet(a.entry, bound)) {
            link = &a.next;
          } else {
            *link = a.next;
          }
        }
      }
    }
  }
  // The nearest in the list last, where the scan takes it. Places differ, so
  // the order is the same however it is sorted; a search finds a few faces.
  const auto nearerLast = [](const auto& a, const auto& b) { return a.first > b.first; };
  if (found_.size() <= fewFound) {
    for (std::size_t i = 1; i < found_.size(); ++i) {
      const auto f = found_[i];
      std::size_t j = i;
      for (; j > 0 && nearerLast(f, found_[j - 1]); --j)
        found_[j] = found_[j - 1];
      found_[j] = f;
    }
  } else {
    std::sort(found_.begin(), found_.end(), nearerLast);
  }
  // The faces found lie anywhere in memory: fetch them all at once, before
  // the comparisons read them one after the other (those found in the quads
  // have been read).
  if (Searched_Whole()) return;
  for (const auto& [place, f] : found_) {
    __builtin_prefetch(f);
    __builtin_prefetch(reinterpret_cast<const char*>(f) + 64);
  }
}

void WaitingFaces::Moved_To_Front(FaceEntry& face, FaceEntry& prevQ) {
  FaceEntry& oldHead = *face.next;
  slots_[face.slot].before = nullptr;
  slots_[oldHead.slot].before = &face;
  if (prevQ.next) slots_[prevQ.next->slot].before = &prevQ;
  const std::uint64_t below = marks_[oldHead.slot].place;
  if (below > gap_) {
    marks_[face.slot].place = below - gap_;
  } else {
    Renumber();
  }
}

FaceEntry* WaitingFaces::Split(FaceEntry& face, const FaceEntry* next) {
  const bool whole = Searched_Whole();
  if (whole) {
    Place_In_Quad(face.slot, &face);
  } else {
    Leave_Grid(face.slot);
    Enter_Grid(face.slot);
  }
  FaceEntry* piece = face.next.get();
  if (piece == nullptr || piece == next) return nullptr;
  Add(*piece, &face);
  if (piece->next) slots_[piece->next->slot].before = piece;
  const std::uint64_t low = marks_[face.slot].place;
  const bool last = piece->next == nullptr;
  const std::uint64_t high =
      last ? low + std::min(2 * gap_, ~low) : marks_[piece->next->slot].place;
  if (high - low >= 2) {
    marks_[piece->slot].place = low + (high - low) / 2;
  } else {
    Renumber();
  }
  if (whole) {
    Place_In_Quad(piece->slot, piece);
  } else {
    Enter_Grid(piece->slot);
  }
  return piece;
}

void WaitingFaces::Meet_Next(FaceEntry& piece, const FaceEntry& head) {
  if (found_.empty() || !Extents_Overlap(head, piece)) return;
  found_.push_back(found_.back());
  found_[found_.size() - 2] = {marks_[piece.slot].place, &piece};
}

void WaitingFaces::Head_Drawn(const FaceEntry& head) {
  marks_[head.slot].face = nullptr;
  if (head.next) slots_[head.next->slot].before = nullptr;
  if (!Searched_Whole()) {
    Leave_Grid(head.slot);
    return;
  }
  Place_In_Quad(head.slot, nullptr);
  // Faces are mostly drawn in the order they were indexed: the search soon
  // starts well after the first slot.
  const auto drawn = [&](std::size_t slot) { return slot >= marks_.size() || !marks_[slot].face; };
  while (firstQuad_ < quads_.size() && drawn(4 * firstQuad_) && drawn(4 * firstQuad_ + 1) &&
         drawn(4 * firstQuad_ + 2) && drawn(4 * firstQuad_ + 3))
    ++firstQuad_;
}
