#include "hidden/extent_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Levels beyond this many would only follow an absurdly wide extent: the last
// one is a single cell that holds every face too large for the others.
constexpr int mostLevels = 48;

template <typename Extent>
Real Larger_Side(const Extent& box) {
  return std::max(box.maxX - box.minX, box.maxY - box.minY);
}

// The cell, 0 to count - 1, of coordinate x in cells of 1 / perCell from
// origin, the last beginning at `last`; coordinates beyond either end fall in
// the end cells. Tested before the product, so that no coordinate, however
// far, overflows. Faces and heads are placed by this one function, so a face
// whose extent overlaps the head's shares a cell with it.
int Cell_Index(Real x, Real origin, Real last, Real perCell, int count) {
  if (!(x > origin)) return 0;
  if (!(x < last)) return count - 1;
  return std::min(static_cast<int>((x - origin) * perCell), count - 1);
}

}  // namespace

void ExtentGrid::Clear() {
  levels_.clear();
}

void ExtentGrid::Build(const std::vector<Mark>& marks, const std::vector<FaceBounds>& bounds) {
  // The grid is laid out from the waiting faces' extents.
  Lay_Out(bounds, marks);
  Fill(bounds, marks);
}

void ExtentGrid::Lay_Out(const std::vector<Box>& bounds, const std::vector<Mark>& marks) {
  std::vector<Real> sides;
  sides.reserve(bounds.size());
  for (std::size_t slot = 0; slot < bounds.size(); ++slot) {
    if (marks[slot].waiting) sides.push_back(Larger_Side(bounds[slot]));
  }
  const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  const Real median = *middle;

  // The grid spans the faces of ordinary size; the few far larger ones (cut
  // at the near limit, close to the eye) reach into its border cells.
  Real minX = std::numeric_limits<Real>::max();
  Real minY = minX;
  Real maxX = std::numeric_limits<Real>::lowest();
  Real maxY = maxX;
  for (std::size_t slot = 0; slot < bounds.size(); ++slot) {
    const Box& box = bounds[slot];
    if (!marks[slot].waiting || Larger_Side(box) > 16 * median) continue;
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
  const Real faces = static_cast<Real>(sides.size());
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

void ExtentGrid::Fill(const std::vector<Box>& boxes, const std::vector<Mark>& marks) {
  // Counted first, then laid out cell after cell, each face's cells found
  // again (which costs less than keeping them).
  levelOf_.assign(boxes.size(), 0);
  for (std::uint32_t slot = 0; slot < boxes.size(); ++slot) {
    if (!marks[slot].waiting) continue;
    levelOf_[slot] = Level_Of(boxes[slot]);
    Level& level = levels_[static_cast<std::size_t>(levelOf_[slot])];
    ++level.live;
    const CellRange range = Cells_Of(level, boxes[slot]);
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
  for (std::uint32_t slot = 0; slot < boxes.size(); ++slot) {
    if (!marks[slot].waiting) continue;
    const Level& level = levels_[static_cast<std::size_t>(levelOf_[slot])];
    const CellRange range = Cells_Of(level, boxes[slot]);
    const Entry entry = Entry_Of(slot, boxes[slot], marks[slot]);
    for (int r = range.r0; r <= range.r1; ++r) {
      for (int c = range.c0; c <= range.c1; ++c) {
        entries_[cellEnd_[Cell(level, c, r)]++] = Placed(entry, c == range.c0, r == range.r0);
      }
    }
  }
}

int ExtentGrid::Level_Of(const Box& box) const {
  const Real side = Larger_Side(box);
  int level = 0;
  const int last = static_cast<int>(levels_.size()) - 1;
  while (level < last && side > 2 * levels_[static_cast<std::size_t>(level)].cell)
    ++level;
  return level;
}

ExtentGrid::CellRange ExtentGrid::Cells_Of(const Level& level, const Box& box) const {
  return {Cell_Index(box.minX, originX_, level.lastX, level.perCell, level.columns),
          Cell_Index(box.maxX, originX_, level.lastX, level.perCell, level.columns),
          Cell_Index(box.minY, originY_, level.lastY, level.perCell, level.rows),
          Cell_Index(box.maxY, originY_, level.lastY, level.perCell, level.rows)};
}

ExtentGrid::Entry ExtentGrid::Entry_Of(std::uint32_t slot, const Box& box, const Mark& mark) {
  Entry e;
  e.bounds[0] = Float_Below(box.minX);
  e.bounds[1] = Float_Below(box.minY);
  e.bounds[2] = -Float_Above(box.maxX);
  e.bounds[3] = -Float_Above(box.maxY);
  e.slot = slot;
  e.tag = mark.version & versionMask;
  return e;
}

void ExtentGrid::Enter(std::uint32_t slot, const std::vector<Mark>& marks,
                       const std::vector<FaceBounds>& bounds) {
  if (slot >= levelOf_.size()) levelOf_.resize(slot + std::size_t{1}, 0);
  const Box box = bounds[slot];
  levelOf_[slot] = Level_Of(box);
  Level& level = levels_[static_cast<std::size_t>(levelOf_[slot])];
  ++level.live;
  const CellRange range = Cells_Of(level, box);
  const Entry entry = Entry_Of(slot, box, marks[slot]);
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

void ExtentGrid::Leave(std::uint32_t slot, std::vector<Mark>& marks) {
  --levels_[static_cast<std::size_t>(levelOf_[slot])].live;
  ++marks[slot].version;
}

ExtentGrid::Floats ExtentGrid::Head_Floats(const Box& head) {
  return Floats{Float_Above(head.maxX), Float_Above(head.maxY), -Float_Below(head.minX),
                -Float_Below(head.minY)};
}

bool ExtentGrid::Passes(const Entry& e, std::uint32_t needed, Floats head) {
  // The four strict comparisons at once: minX < the head's maxX, minY < its
  // maxY, -maxX < -minX, -maxY < -minY.
  Floats low;
  std::memcpy(&low, e.bounds, sizeof low);
  return (static_cast<unsigned>(Lanes_Set(low < head) == 0xF) &
          static_cast<unsigned>((e.tag & needed) == needed)) != 0;
}

bool ExtentGrid::Meet(const Entry& e, const Box& head, std::uint64_t bound,
                      const std::vector<Mark>& marks, const std::vector<FaceBounds>& bounds,
                      std::vector<FoundFace>& found) {
  const Mark& mark = marks[e.slot];
  if (!mark.waiting || (mark.version & versionMask) != (e.tag & versionMask)) return false;
  if (mark.place > bound && Extents_Overlap(head, bounds[e.slot]))
    found.emplace_back(mark.place, e.slot);
  return true;
}

void ExtentGrid::Find(const FaceBounds& head, std::uint64_t bound, const std::vector<Mark>& marks,
                      const std::vector<FaceBounds>& bounds, std::vector<FoundFace>& found) {
  const Floats headFloats = Head_Floats(head);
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
          passed += Passes(entries_[i], needed, headFloats) ? 1 : 0;
        }
        // Entries of drawn faces and of older extents leave their cells, the
        // last first, so that the entry taking each one's place has been met.
        for (std::size_t h = passed; h-- > 0;) {
          const std::uint32_t i = hits_[h];
          if (!Meet(entries_[i], head, bound, marks, bounds, found)) entries_[i] = entries_[--end];
        }
        cellEnd_[k] = end;
        std::int32_t* link = &addedFirst_[k];
        while (*link >= 0) {
          Added& a = added_[static_cast<std::size_t>(*link)];
          if (!Passes(a.entry, needed, headFloats) ||
              Meet(a.entry, head, bound, marks, bounds, found)) {
            link = &a.next;
          } else {
            *link = a.next;
          }
        }
      }
    }
  }
}
