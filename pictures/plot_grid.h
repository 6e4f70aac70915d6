// A uniform grid of square cells over the paper, holding small numbers (a
// point's, a segment's): what the path steps use to find what lies near.
// Private to the plotter's paths.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pictures/plot_paths.h"

class PlotGrid {
 public:
  explicit PlotGrid(double cell) : cell_(cell) {}

  double Cell() const { return cell_; }
  void Add_Point(PlotPoint p, int item) { cells_[Key(Column(p.x), Column(p.y))].push_back(item); }
  // Enters item in every cell that a segment widened by `reach` touches.
  void Add_Segment(const PlotSegment& s, double reach, int item);
  // The items of the cells that the box around p of half-side reach touches,
  // each once a call when added once a cell (stamps_ tells them apart).
  template <typename Visit>
  void Near(PlotPoint p, double reach, Visit&& visit) const {
    const long c0 = Column(p.x - reach);
    const long c1 = Column(p.x + reach);
    const long r0 = Column(p.y - reach);
    const long r1 = Column(p.y + reach);
    for (long r = r0; r <= r1; ++r) {
      for (long c = c0; c <= c1; ++c) {
        const auto found = cells_.find(Key(c, r));
        if (found == cells_.end()) continue;
        for (const int item : found->second)
          visit(item);
      }
    }
  }
  // The cells a segment widened by reach touches, each once.
  std::vector<std::uint64_t> Cells_Along(const PlotSegment& s, double reach) const;
  const std::vector<int>* Items(std::uint64_t key) const {
    const auto found = cells_.find(key);
    return found == cells_.end() ? nullptr : &found->second;
  }

 private:
  long Column(double v) const { return static_cast<long>(std::floor(v / cell_)); }
  static std::uint64_t Key(long c, long r) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32) |
           static_cast<std::uint32_t>(r);
  }

  double cell_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

// Items met more than once in one search are told once: a stamp per item.
class Stamps {
 public:
  explicit Stamps(std::size_t items) : stamps_(items, 0) {}
  void Next() { ++now_; }
  // True the first time item is met since Next.
  bool First(int item) {
    if (static_cast<std::size_t>(item) >= stamps_.size()) stamps_.resize(item + 1, 0);
    if (stamps_[item] == now_) return false;
    stamps_[item] = now_;
    return true;
  }

 private:
  std::vector<std::uint32_t> stamps_;
  std::uint32_t now_ = 1;
};

inline double Distance(PlotPoint a, PlotPoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
