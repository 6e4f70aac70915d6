#include "pictures/plot_grid.h"

#include <algorithm>

std::vector<std::uint64_t> PlotGrid::Cells_Along(const PlotSegment& s, double reach) const {
  // Steps of half a cell along the segment, each covering its point's box
  // widened by reach: every cell the widened segment touches is met.
  std::vector<std::uint64_t> keys;
  const double length = Distance(s.a, s.b);
  const int steps = 1 + static_cast<int>(length / (cell_ * 0.5));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const PlotPoint p{s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
    const long c0 = Column(p.x - reach - cell_ * 0.5);
    const long c1 = Column(p.x + reach + cell_ * 0.5);
    const long r0 = Column(p.y - reach - cell_ * 0.5);
    const long r1 = Column(p.y + reach + cell_ * 0.5);
    for (long r = r0; r <= r1; ++r) {
      for (long c = c0; c <= c1; ++c)
        keys.push_back(Key(c, r));
    }
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

void PlotGrid::Add_Segment(const PlotSegment& s, double reach, int item) {
  for (const std::uint64_t key : Cells_Along(s, reach))
    cells_[key].push_back(item);
}
