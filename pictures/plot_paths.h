// Lines for a pen plotter: loose segments on the paper made into few paths
// a pen draws well. Each stretch of ink once, ends that meet on the paper
// joined, as few paths as the lines allow, ordered to cut the pen's travel
// between them. Paper coordinates are millimetres, whichever way y runs.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

struct PlotPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

struct PlotSegment {
  PlotPoint a;
  PlotPoint b;
};

// Drawn from its first point to its last with the pen down.
using PlotPath = std::vector<PlotPoint>;

// What counts as one point, and as one line, on the paper: ends closer than
// this are one point, a segment closer than this to a line that runs along it
// (within a small angle) is that line, and a set of joined lines shorter
// than this in all is no drawing at all. A tenth of a fine pen's width.
inline constexpr double plotJoin = 0.05;

// The segments as paths: overlaps of lines that run along each other taken
// out (the longer line kept), ends within `join` merged into one point and an
// end that lies on another line within `join` joined to it there, a set of
// connected lines in max(1, odd ends / 2) paths (an Euler path cover), sets
// shorter than `join` dropped; then ordered by nearest end and improved by
// 2-opt to cut the pen-up travel. Deterministic for the same segments.
std::vector<PlotPath> Plot_Paths(std::span<const PlotSegment> segments, double join = plotJoin);

// The same steps one at a time, for tests and measurements.
// Segments with the parts that run along a longer one (within join) removed.
std::vector<PlotSegment> Remove_Overlaps(std::span<const PlotSegment> segments, double join);
// Joined lines: ends merged, ends on lines joined, repeated lines once, sets
// shorter than join dropped; then each connected set as its fewest paths.
std::vector<PlotPath> Cover_With_Paths(std::span<const PlotSegment> segments, double join);
// The pen's travel with the pen up from each path's last point to the next
// path's first.
double Pen_Up_Travel(std::span<const PlotPath> paths);
// Paths in the order a greedy plotter sorter gives: paths[first] first as it
// is, then always the path with an end nearest the pen, turned to start there.
std::vector<PlotPath> Greedy_Order(std::vector<PlotPath> paths, std::size_t first);
// Improves an order by 2-opt moves (a run of paths reversed, each path
// turned) while one shortens the travel; the first path stays first.
void Two_Opt(std::vector<PlotPath>& paths);
