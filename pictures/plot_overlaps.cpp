// Lines that run along each other on the paper drawn once: a fold of a
// scanned mesh's outline, the two edges of a wall seen edge-on.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "pictures/plot_grid.h"
#include "pictures/plot_paths.h"

namespace {

// Lines closer in direction than this run along each other; lines that cross
// at a larger angle share only the ink around the crossing.
const double alongSine = std::sin(2.0 * 3.14159265358979323846 / 180.0);
// The grid's cells, in millimetres: a few typical segments of a mesh's lines.
constexpr double overlapCell = 1.0;

struct Interval {
  double from = 0;
  double to = 0;
};

double Cross(PlotPoint u, PlotPoint w) {
  return u.x * w.y - u.y * w.x;
}

// The part of s (as parameters from 0 at s.a to 1 at s.b) within join of k,
// when the two run along each other; empty (from > to) otherwise.
Interval Along(const PlotSegment& s, const PlotSegment& k, double join) {
  const PlotPoint ds{s.b.x - s.a.x, s.b.y - s.a.y};
  const PlotPoint dk{k.b.x - k.a.x, k.b.y - k.a.y};
  const double ls = std::sqrt(ds.x * ds.x + ds.y * ds.y);
  const double lk = std::sqrt(dk.x * dk.x + dk.y * dk.y);
  if (ls == 0 || lk == 0 || std::abs(Cross(ds, dk)) > alongSine * ls * lk) return {1, 0};
  Interval t{0, 1};
  // Both conditions are linear in t: the distance across k's line and the
  // place along k (0 to 1).
  const auto keep = [&t](double v0, double v1, double lo, double hi) {
    const double dv = v1 - v0;
    if (dv == 0) {
      if (v0 < lo || v0 > hi) t = {1, 0};
      return;
    }
    double a = (lo - v0) / dv;
    double b = (hi - v0) / dv;
    if (a > b) std::swap(a, b);
    t.from = std::max(t.from, a);
    t.to = std::min(t.to, b);
  };
  const PlotPoint a0{s.a.x - k.a.x, s.a.y - k.a.y};
  const PlotPoint a1{s.b.x - k.a.x, s.b.y - k.a.y};
  keep(Cross(dk, a0) / lk, Cross(dk, a1) / lk, -join, join);
  const double lk2 = lk * lk;
  keep((a0.x * dk.x + a0.y * dk.y) / lk2, (a1.x * dk.x + a1.y * dk.y) / lk2, 0, 1);
  return t;
}

PlotSegment Part(const PlotSegment& s, double from, double to) {
  const auto at = [&s](double t) {
    return PlotPoint{s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
  };
  return {from == 0 ? s.a : at(from), to == 1 ? s.b : at(to)};
}

}  // namespace

std::vector<PlotSegment> Remove_Overlaps(std::span<const PlotSegment> segments, double join) {
  // The longest first, so that a long line stays whole and the short ones
  // along it give way.
  std::vector<std::size_t> order(segments.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<double> lengths(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i)
    lengths[i] = Distance(segments[i].a, segments[i].b);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t i, std::size_t j) { return lengths[i] > lengths[j]; });
  std::vector<PlotSegment> kept;
  PlotGrid grid(overlapCell);
  Stamps seen(segments.size());
  std::vector<Interval> covered;
  for (const std::size_t index : order) {
    const PlotSegment& s = segments[index];
    const double length = Distance(s.a, s.b);
    if (length == 0) continue;
    covered.clear();
    seen.Next();
    for (const std::uint64_t key : grid.Cells_Along(s, join)) {
      const std::vector<int>* items = grid.Items(key);
      if (items == nullptr) continue;
      for (const int k : *items) {
        if (!seen.First(k)) continue;
        const Interval part = Along(s, kept[static_cast<std::size_t>(k)], join);
        if (part.from < part.to) covered.push_back(part);
      }
    }
    std::sort(covered.begin(), covered.end(),
              [](const Interval& a, const Interval& b) { return a.from < b.from; });
    // What no kept line covers, in pieces longer than join.
    double from = 0;
    const auto keep = [&](double to) {
      if ((to - from) * length > join) {
        kept.push_back(Part(s, from, to));
        grid.Add_Segment(kept.back(), join, static_cast<int>(kept.size() - 1));
      }
    };
    for (const Interval& c : covered) {
      if (c.from > from) keep(c.from);
      from = std::max(from, c.to);
    }
    if (covered.empty()) {
      kept.push_back(s);
      grid.Add_Segment(s, join, static_cast<int>(kept.size() - 1));
    } else if (from < 1) {
      keep(1);
    }
  }
  return kept;
}
