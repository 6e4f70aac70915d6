#include "hidden/waiting_faces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hidden/scan_steps.h"

namespace {

// Places start in the middle of their range, so that faces moved to the front
// find room below the head and pieces linked at the end room above the tail.
constexpr std::uint64_t firstPlace = std::uint64_t{1} << 62;

// Levels beyond this many would only follow an absurdly wide extent: the last
// one is a single cell that holds every face too large for the others.
constexpr int mostLevels = 48;

Real Larger_Side(const FaceEntry& face) {
  return std::max(face.maxX - face.minX, face.maxY - face.minY);
}

}  // namespace

bool WaitingFaces::Index_List() {
  slots_.clear();
  FaceEntry* before = nullptr;
  for (FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    if (face->slot < slots_.size() && slots_[face->slot].face == face) return false;
    Add(*face, before);
    before = face;
  }
  if (slots_.empty()) return true;
  Renumber();
  Lay_Out_Grid();
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
    Enter_Grid(slot);
  return true;
}

void WaitingFaces::Add(FaceEntry& face, FaceEntry* before) {
  face.slot = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back({&face, before, 0, 0, 0});
}

void WaitingFaces::Renumber() {
  std::uint64_t count = 0;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get())
    ++count;
  gap_ = std::max<std::uint64_t>(firstPlace / (count + 1), 1);
  std::uint64_t place = firstPlace;
  for (const FaceEntry* face = list_.get(); face != nullptr; face = face->next.get()) {
    slots_[face->slot].place = place;
    place += gap_;
  }
}

void WaitingFaces::Lay_Out_Grid() {
  std::vector<Real> sides;
  sides.reserve(slots_.size());
  for (const Waiting& w : slots_)
    sides.push_back(Larger_Side(*w.face));
  const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
  std::nth_element(sides.begin(), middle, sides.end());
  const Real median = *middle;

  // The grid spans the faces of ordinary size; the few far larger ones (cut
  // at the near limit, close to the eye) reach into its border cells.
  Real minX = std::numeric_limits<Real>::max();
  Real minY = minX;
  Real maxX = std::numeric_limits<Real>::lowest();
  Real maxY = maxX;
  for (const Waiting& w : slots_) {
    if (Larger_Side(*w.face) > 16 * median) continue;
    minX = std::min(minX, w.face->minX);
    minY = std::min(minY, w.face->minY);
    maxX = std::max(maxX, w.face->maxX);
    maxY = std::max(maxY, w.face->maxY);
  }
  const Real width = std::isfinite(maxX - minX) ? std::max<Real>(maxX - minX, 0) : 1;
  const Real height = std::isfinite(maxY - minY) ? std::max<Real>(maxY - minY, 0) : 1;
  originX_ = std::isfinite(minX) ? minX : 0;
  originY_ = std::isfinite(minY) ? minY : 0;

  // Cells twice the median face, so that most faces lie in the finest level,
  // but never more than about twice as many cells as faces.
  const Real faces = static_cast<Real>(slots_.size());
  Real cell = std::max(
      {2 * median, std::sqrt(width * height / (2 * faces)), std::max(width, height) / (2 * faces)});
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;

  levels_.clear();
  std::size_t cells = 0;
  for (;;) {
    Level level;
    level.cell = cell;
    level.firstCell = cells;
    const bool last = static_cast<int>(levels_.size()) + 1 == mostLevels;
    if (!last && cell <= width) level.columns = static_cast<int>(width / cell) + 1;
    if (!last && cell <= height) level.rows = static_cast<int>(height / cell) + 1;
    cells += static_cast<std::size_t>(level.columns) * static_cast<std::size_t>(level.rows);
    levels_.push_back(level);
    if (level.columns == 1 && level.rows == 1) break;
    cell *= 2;
  }
  cells_.assign(cells, -1);
  entries_.clear();
  entries_.reserve(slots_.size() + slots_.size() / 8);
}

int WaitingFaces::Level_Of(const FaceEntry& face) const {
  const Real side = Larger_Side(face);
  int level = 0;
  const int last = static_cast<int>(levels_.size()) - 1;
  while (level < last && side > levels_[static_cast<std::size_t>(level)].cell / 2)
    ++level;
  return level;
}

int WaitingFaces::Column(const Level& level, Real x) const {
  const Real t = (x - originX_) / level.cell;
  if (!(t > 0)) return 0;
  if (t >= level.columns - 1) return level.columns - 1;
  return static_cast<int>(t);
}

int WaitingFaces::Row(const Level& level, Real y) const {
  const Real t = (y - originY_) / level.cell;
  if (!(t > 0)) return 0;
  if (t >= level.rows - 1) return level.rows - 1;
  return static_cast<int>(t);
}

void WaitingFaces::Enter_Grid(std::uint32_t slot) {
  Waiting& w = slots_[slot];
  w.level = Level_Of(*w.face);
  Level& level = levels_[static_cast<std::size_t>(w.level)];
  const std::size_t cell =
      level.firstCell +
      static_cast<std::size_t>(Row(level, w.face->minY)) * static_cast<std::size_t>(level.columns) +
      static_cast<std::size_t>(Column(level, w.face->minX));
  entries_.push_back({slot, w.version, cells_[cell]});
  cells_[cell] = static_cast<std::int32_t>(entries_.size() - 1);
  ++level.live;
}

void WaitingFaces::Leave_Grid(Waiting& w) {
  --levels_[static_cast<std::size_t>(w.level)].live;
  ++w.version;
}

void WaitingFaces::Find_Overlapping(const FaceEntry& head, const FaceEntry& after) {
  found_.clear();
  const std::uint64_t bound = slots_[after.slot].place;
  for (const Level& level : levels_) {
    if (level.live == 0) continue;
    // A face of this level overlapping the head starts at most one cell
    // before the head's extent.
    const int c0 = std::max(Column(level, head.minX) - 1, 0);
    const int c1 = Column(level, head.maxX);
    const int r0 = std::max(Row(level, head.minY) - 1, 0);
    const int r1 = Row(level, head.maxY);
    for (int r = r0; r <= r1; ++r) {
      const std::size_t rowStart =
          level.firstCell + static_cast<std::size_t>(r) * static_cast<std::size_t>(level.columns);
      for (int c = c0; c <= c1; ++c) {
        std::int32_t* link = &cells_[rowStart + static_cast<std::size_t>(c)];
        while (*link >= 0) {
          Entry& e = entries_[static_cast<std::size_t>(*link)];
          const Waiting& w = slots_[e.slot];
          // Entries of drawn faces and of older extents leave the cell.
          if (w.face == nullptr || w.version != e.version) {
            *link = e.next;
            continue;
          }
          if (w.place > bound && Extents_Overlap(head, *w.face))
            found_.emplace_back(w.place, w.face);
          link = &e.next;
        }
      }
    }
  }
  // The nearest in the list last, where the scan takes it.
  std::sort(found_.begin(), found_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
}

void WaitingFaces::Moved_To_Front(FaceEntry& face, FaceEntry& prevQ) {
  Waiting& moved = slots_[face.slot];
  Waiting& oldHead = slots_[face.next->slot];
  moved.before = nullptr;
  oldHead.before = &face;
  if (prevQ.next) slots_[prevQ.next->slot].before = &prevQ;
  if (oldHead.place > gap_) {
    moved.place = oldHead.place - gap_;
  } else {
    Renumber();
  }
}

FaceEntry* WaitingFaces::Split(FaceEntry& face, const FaceEntry* next) {
  Leave_Grid(slots_[face.slot]);
  Enter_Grid(face.slot);
  FaceEntry* piece = face.next.get();
  if (piece == nullptr || piece == next) return nullptr;
  Add(*piece, &face);
  if (piece->next) slots_[piece->next->slot].before = piece;
  const std::uint64_t low = slots_[face.slot].place;
  const bool last = piece->next == nullptr;
  const std::uint64_t high =
      last ? low + std::min(2 * gap_, ~low) : slots_[piece->next->slot].place;
  if (high - low >= 2) {
    slots_[piece->slot].place = low + (high - low) / 2;
  } else {
    Renumber();
  }
  Enter_Grid(piece->slot);
  return piece;
}

void WaitingFaces::Meet_Next(FaceEntry& piece, const FaceEntry& head) {
  if (found_.empty() || !Extents_Overlap(head, piece)) return;
  found_.push_back(found_.back());
  found_[found_.size() - 2] = {slots_[piece.slot].place, &piece};
}

void WaitingFaces::Head_Drawn(const FaceEntry& head) {
  Waiting& w = slots_[head.slot];
  Leave_Grid(w);
  w.face = nullptr;
  if (head.next) slots_[head.next->slot].before = nullptr;
}
