// The order of the paths: nearest end first, then 2-opt moves, to cut the
// pen's travel with the pen up.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "pictures/plot_grid.h"
#include "pictures/plot_paths.h"

namespace {

// The ends of the paths, end 2i the first point of path i and 2i + 1 its
// last, in square cells, for nearest searches ring by ring of cells.
class EndIndex {
 public:
  explicit EndIndex(std::span<const PlotPath> paths) {
    ends_.reserve(paths.size() * 2);
    for (const PlotPath& path : paths) {
      ends_.push_back(path.front());
      ends_.push_back(path.back());
    }
    double minX = ends_.front().x, maxX = minX, minY = ends_.front().y, maxY = minY;
    for (const PlotPoint p : ends_) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    // About two ends a cell.
    const double area = std::max((maxX - minX) * (maxY - minY), 1e-6);
    cell_ = std::max(std::sqrt(area / static_cast<double>(paths.size())), 1e-3);
    originX_ = minX;
    originY_ = minY;
    columns_ = static_cast<long>((maxX - minX) / cell_) + 1;
    rows_ = static_cast<long>((maxY - minY) / cell_) + 1;
    cells_.resize(static_cast<std::size_t>(columns_ * rows_));
    for (std::size_t e = 0; e < ends_.size(); ++e)
      cells_[Cell_Of(ends_[e])].push_back(static_cast<int>(e));
  }
  PlotPoint End(int e) const { return ends_[static_cast<std::size_t>(e)]; }
  // Takes both ends of path i out of the searches.
  void Remove_Path(std::size_t i) {
    for (const int e : {static_cast<int>(2 * i), static_cast<int>(2 * i + 1)}) {
      std::vector<int>& cell = cells_[Cell_Of(End(e))];
      cell.erase(std::find(cell.begin(), cell.end(), e));
    }
  }

  // The nearest end that `wanted` accepts (the lower number of two as near);
  // -1 when there is none.
  template <typename Wanted>
  int Nearest(PlotPoint p, Wanted&& wanted) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const long c =
        std::clamp(static_cast<long>(std::floor((p.x - originX_) / cell_)), 0L, columns_ - 1);
    const long r =
        std::clamp(static_cast<long>(std::floor((p.y - originY_) / cell_)), 0L, rows_ - 1);
    // Points outside the grid's box are measured from its nearest cell: the
    // rings then start there and the bound below stays true.
    const double outside =
        std::hypot(std::max({originX_ - p.x, p.x - (originX_ + cell_ * columns_), 0.0}),
                   std::max({originY_ - p.y, p.y - (originY_ + cell_ * rows_), 0.0}));
    const long rings = std::max(columns_, rows_);
    for (long ring = 0; ring <= rings; ++ring) {
      // Every end within this of p lies in the rings searched so far.
      if (best >= 0 && bestDistance <= outside + cell_ * static_cast<double>(ring - 1)) break;
      const auto visit = [&](long cc, long rr) {
        if (cc < 0 || rr < 0 || cc >= columns_ || rr >= rows_) return;
        for (const int e : cells_[static_cast<std::size_t>(rr * columns_ + cc)]) {
          if (!wanted(e)) continue;
          const double d = Distance(p, End(e));
          if (d < bestDistance || (d == bestDistance && e < best)) {
            best = e;
            bestDistance = d;
          }
        }
      };
      if (ring == 0) {
        visit(c, r);
        continue;
      }
      for (long k = -ring; k <= ring; ++k) {
        visit(c + k, r - ring);
        visit(c + k, r + ring);
      }
      for (long k = -ring + 1; k <= ring - 1; ++k) {
        visit(c - ring, r + k);
        visit(c + ring, r + k);
      }
    }
    return best;
  }

 private:
  std::size_t Cell_Of(PlotPoint p) const {
    const long c = std::clamp(static_cast<long>((p.x - originX_) / cell_), 0L, columns_ - 1);
    const long r = std::clamp(static_cast<long>((p.y - originY_) / cell_), 0L, rows_ - 1);
    return static_cast<std::size_t>(r * columns_ + c);
  }

  std::vector<PlotPoint> ends_;
  double cell_ = 1;
  double originX_ = 0;
  double originY_ = 0;
  long columns_ = 1;
  long rows_ = 1;
  std::vector<std::vector<int>> cells_;
};

}  // namespace

double Pen_Up_Travel(std::span<const PlotPath> paths) {
  double travel = 0;
  for (std::size_t i = 1; i < paths.size(); ++i)
    travel += Distance(paths[i - 1].back(), paths[i].front());
  return travel;
}

std::vector<PlotPath> Greedy_Order(std::vector<PlotPath> paths, std::size_t first) {
  if (paths.empty()) return paths;
  EndIndex index(paths);
  std::vector<bool> drawn(paths.size(), false);
  std::vector<PlotPath> ordered;
  ordered.reserve(paths.size());
  std::size_t current = first;
  bool reversed = false;
  for (;;) {
    drawn[current] = true;
    index.Remove_Path(current);
    if (reversed) std::reverse(paths[current].begin(), paths[current].end());
    ordered.push_back(std::move(paths[current]));
    if (ordered.size() == paths.size()) break;
    const int e = index.Nearest(ordered.back().back(),
                                [&](int end) { return !drawn[static_cast<std::size_t>(end / 2)]; });
    current = static_cast<std::size_t>(e / 2);
    reversed = e % 2 == 1;
  }
  return ordered;
}

void Two_Opt(std::vector<PlotPath>& paths) {
  const std::size_t n = paths.size();
  if (n < 3) return;
  // Each path's first and last point as the order has it; a reversed run
  // of paths swaps them.
  std::vector<PlotPoint> firsts(n);
  std::vector<PlotPoint> lasts(n);
  for (std::size_t i = 0; i < n; ++i) {
    firsts[i] = paths[i].front();
    lasts[i] = paths[i].back();
  }
  // Candidates: for every end, the few nearest ends of other paths, found
  // once; a path is followed by its place in the order.
  constexpr int neighbours = 8;
  const EndIndex index(paths);
  std::vector<int> place(n);  // path (as first given) -> place in the order
  std::vector<int> at(n);     // place -> path
  std::vector<bool> turned(n, false);
  for (std::size_t i = 0; i < n; ++i)
    place[i] = at[i] = static_cast<int>(i);
  std::vector<std::vector<int>> near(2 * n);
  for (std::size_t e = 0; e < 2 * n; ++e) {
    std::vector<int>& list = near[e];
    const PlotPoint p = index.End(static_cast<int>(e));
    for (int k = 0; k < neighbours; ++k) {
      const int found = index.Nearest(p, [&](int other) {
        return other / 2 != static_cast<int>(e / 2) &&
               std::find(list.begin(), list.end(), other) == list.end();
      });
      if (found < 0) break;
      list.push_back(found);
    }
  }
  // Which end of path at place j is its first point now.
  const auto first_end = [&](int j) { return 2 * at[j] + (turned[at[j]] ? 1 : 0); };
  const auto first_of = [&](int j) { return turned[at[j]] ? lasts[at[j]] : firsts[at[j]]; };
  const auto last_of = [&](int j) { return turned[at[j]] ? firsts[at[j]] : lasts[at[j]]; };
  const auto reverse_run = [&](int from, int to) {
    std::reverse(at.begin() + from, at.begin() + to + 1);
    for (int j = from; j <= to; ++j) {
      turned[at[j]] = !turned[at[j]];
      place[at[j]] = j;
    }
  };
  const int last = static_cast<int>(n) - 1;
  constexpr double gainNeeded = 1e-9;
  // A reversal of places i + 1 to j: links last(i)-last(j) and
  // first(i + 1)-first(j + 1) for last(i)-first(i + 1) and last(j)-first(j + 1).
  const auto gain = [&](int i, int j) {
    double before = Distance(last_of(i), first_of(i + 1));
    double after = Distance(last_of(i), last_of(j));
    if (j < last) {
      before += Distance(last_of(j), first_of(j + 1));
      after += Distance(first_of(i + 1), first_of(j + 1));
    }
    return before - after;
  };
  for (int pass = 0; pass < 100; ++pass) {
    bool better = false;
    for (int i = 0; i < last; ++i) {
      // The link from place i to place i + 1 against a link from last(i)
      // to the last point of a later path j (places i + 1 to j reversed), or
      // from first(i + 1) to the first point of an earlier one j (places j
      // to i reversed, the link before j moved instead).
      for (const int e : near[static_cast<std::size_t>(first_end(i) ^ 1)]) {
        const int j = place[static_cast<std::size_t>(e / 2)];
        if (j > i && e == (first_end(j) ^ 1) && gain(i, j) > gainNeeded) {
          reverse_run(i + 1, j);
          better = true;
          break;
        }
      }
      for (const int e : near[static_cast<std::size_t>(first_end(i + 1))]) {
        const int j = place[static_cast<std::size_t>(e / 2)];
        if (j >= 1 && j <= i && e == first_end(j) && gain(j - 1, i) > gainNeeded) {
          reverse_run(j, i);
          better = true;
          break;
        }
      }
    }
    if (!better) break;
  }
  std::vector<PlotPath> ordered;
  ordered.reserve(n);
  for (std::size_t j = 0; j < n; ++j) {
    PlotPath& path = paths[static_cast<std::size_t>(at[j])];
    if (turned[static_cast<std::size_t>(at[j])]) std::reverse(path.begin(), path.end());
    ordered.push_back(std::move(path));
  }
  paths = std::move(ordered);
}

std::vector<PlotPath> Plot_Paths(std::span<const PlotSegment> segments, double join) {
  const std::vector<PlotSegment> once = Remove_Overlaps(segments, join);
  std::vector<PlotPath> paths = Cover_With_Paths(once, join);
  if (paths.empty()) return paths;
  // The pen starts at the paper's corner (0, 0): the path with the end
  // nearest it first, turned to begin there.
  std::size_t first = 0;
  double nearest = std::numeric_limits<double>::infinity();
  bool turn = false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (const bool back : {false, true}) {
      const PlotPoint p = back ? paths[i].back() : paths[i].front();
      const double d = std::hypot(p.x, p.y);
      if (d < nearest) {
        nearest = d;
        first = i;
        turn = back;
      }
    }
  }
  if (turn) std::reverse(paths[first].begin(), paths[first].end());
  paths = Greedy_Order(std::move(paths), first);
  Two_Opt(paths);
  return paths;
}
