// Joined lines as the fewest paths: ends that meet merged into points, an end
// that lies on a line joined to it, and each connected set of lines covered
// by max(1, odd points / 2) paths, the least any set of paths can be.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "pictures/plot_grid.h"
#include "pictures/plot_paths.h"

namespace {

// Union-find over numbered items, the lower number the root.
class Sets {
 public:
  explicit Sets(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
  int Find(int i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<int> parent_;
};

struct Line {
  int from = 0;
  int to = 0;
};

struct Graph {
  std::vector<PlotPoint> points;
  std::vector<Line> lines;
};

// Every end is a point; ends within join of each other, directly or through
// others, are one point, at their centre.
Graph Merge_Ends(std::span<const PlotSegment> segments, double join) {
  std::vector<PlotPoint> ends;
  ends.reserve(segments.size() * 2);
  for (const PlotSegment& s : segments) {
    ends.push_back(s.a);
    ends.push_back(s.b);
  }
  PlotGrid grid(join);
  Sets sets(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    grid.Near(ends[i], join, [&](int j) {
      if (Distance(ends[i], ends[static_cast<std::size_t>(j)]) <= join) {
        sets.Join(static_cast<int>(i), j);
      }
    });
    grid.Add_Point(ends[i], static_cast<int>(i));
  }
  Graph graph;
  std::vector<int> pointOf(ends.size(), -1);
  std::vector<int> members;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const int root = sets.Find(static_cast<int>(i));
    if (pointOf[root] < 0) {
      pointOf[root] = static_cast<int>(graph.points.size());
      graph.points.push_back({0, 0});
      members.push_back(0);
    }
    const int p = pointOf[root];
    graph.points[p].x += ends[i].x;
    graph.points[p].y += ends[i].y;
    ++members[p];
    pointOf[i] = p;
  }
  for (std::size_t p = 0; p < graph.points.size(); ++p) {
    graph.points[p].x /= members[p];
    graph.points[p].y /= members[p];
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const int a = pointOf[2 * i];
    const int b = pointOf[2 * i + 1];
    if (a != b) graph.lines.push_back({a, b});
  }
  return graph;
}

// A point within join of a line's inside (not its ends) splits the line
// there: the line bends through the point, by at most join.
void Join_Ends_To_Lines(Graph& graph, double join) {
  PlotGrid grid(std::max(join * 20, 0.5));
  for (std::size_t p = 0; p < graph.points.size(); ++p)
    grid.Add_Point(graph.points[p], static_cast<int>(p));
  std::vector<Line> lines;
  lines.reserve(graph.lines.size());
  std::vector<std::pair<double, int>> on;
  for (const Line& line : graph.lines) {
    const PlotPoint a = graph.points[line.from];
    const PlotPoint b = graph.points[line.to];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    on.clear();
    for (const std::uint64_t key : grid.Cells_Along({a, b}, join)) {
      const std::vector<int>* items = grid.Items(key);
      if (items == nullptr) continue;
      for (const int p : *items) {
        if (p == line.from || p == line.to) continue;
        const PlotPoint q = graph.points[p];
        const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / length2;
        if (t <= 0 || t >= 1) continue;
        if (std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) <= join * std::sqrt(length2)) {
          on.emplace_back(t, p);
        }
      }
    }
    std::sort(on.begin(), on.end());
    on.erase(std::unique(on.begin(), on.end()), on.end());
    int from = line.from;
    for (const auto& [t, p] : on) {
      if (p == from) continue;
      lines.push_back({from, p});
      from = p;
    }
    if (from != line.to) lines.push_back({from, line.to});
  }
  graph.lines = std::move(lines);
}

// A line repeated between the same two points is drawn once.
void Drop_Repeats(Graph& graph) {
  for (Line& line : graph.lines) {
    if (line.from > line.to) std::swap(line.from, line.to);
  }
  std::sort(graph.lines.begin(), graph.lines.end(), [](const Line& a, const Line& b) {
    return a.from != b.from ? a.from < b.from : a.to < b.to;
  });
  graph.lines.erase(
      std::unique(graph.lines.begin(), graph.lines.end(),
                  [](const Line& a, const Line& b) { return a.from == b.from && a.to == b.to; }),
      graph.lines.end());
}

// One connected set of lines, numbered within the graph.
struct Component {
  std::vector<int> lines;
  double length = 0;
};

std::vector<Component> Components(const Graph& graph) {
  Sets sets(graph.points.size());
  for (const Line& line : graph.lines)
    sets.Join(line.from, line.to);
  std::vector<int> numberOf(graph.points.size(), -1);
  std::vector<Component> components;
  for (std::size_t i = 0; i < graph.lines.size(); ++i) {
    const Line& line = graph.lines[i];
    const int root = sets.Find(line.from);
    if (numberOf[root] < 0) {
      numberOf[root] = static_cast<int>(components.size());
      components.emplace_back();
    }
    Component& c = components[numberOf[root]];
    c.lines.push_back(static_cast<int>(i));
    c.length += Distance(graph.points[line.from], graph.points[line.to]);
  }
  return components;
}

// The fewest paths over the lines of one set: the odd points paired by
// pen-up links but for two (nearest first), one Euler trail over the lines
// and the links (Hierholzer's walk), cut at the links.
void Cover_Component(const Graph& graph, const Component& c, std::vector<PlotPath>& paths) {
  struct Arc {
    int to = 0;
    int link = 0;  // the line's (or pen-up link's) number
  };
  // Points of this set, renumbered from 0.
  std::vector<int> local;
  std::vector<std::pair<int, int>> ends;  // by link: its two local points
  std::vector<bool> penUp;
  std::unordered_map<int, int> localOf;
  const auto local_point = [&](int p) {
    const auto [found, added] = localOf.emplace(p, static_cast<int>(local.size()));
    if (added) local.push_back(p);
    return found->second;
  };
  for (const int i : c.lines) {
    const Line& line = graph.lines[static_cast<std::size_t>(i)];
    ends.emplace_back(local_point(line.from), local_point(line.to));
    penUp.push_back(false);
  }
  std::vector<int> degree(local.size(), 0);
  for (const auto& [a, b] : ends) {
    ++degree[a];
    ++degree[b];
  }
  std::vector<int> odd;
  for (std::size_t p = 0; p < local.size(); ++p) {
    if (degree[p] % 2 != 0) odd.push_back(static_cast<int>(p));
  }
  // Pair the odd points, nearest first, but for the last two, which begin
  // and end the trail.
  int start = 0;
  if (!odd.empty()) {
    std::vector<bool> paired(odd.size(), false);
    std::size_t left = odd.size();
    for (std::size_t i = 0; i < odd.size() && left > 2; ++i) {
      if (paired[i]) continue;
      std::size_t best = i;
      double bestDistance = 0;
      for (std::size_t j = i + 1; j < odd.size(); ++j) {
        if (paired[j]) continue;
        const double d = Distance(graph.points[local[odd[i]]], graph.points[local[odd[j]]]);
        if (best == i || d < bestDistance) {
          best = j;
          bestDistance = d;
        }
      }
      paired[i] = paired[best] = true;
      ends.emplace_back(odd[i], odd[best]);
      penUp.push_back(true);
      left -= 2;
    }
    for (std::size_t i = 0; i < odd.size(); ++i) {
      if (!paired[i]) {
        start = odd[i];
        break;
      }
    }
  }
  std::vector<std::vector<Arc>> arcs(local.size());
  for (std::size_t k = 0; k < ends.size(); ++k) {
    arcs[ends[k].first].push_back({ends[k].second, static_cast<int>(k)});
    arcs[ends[k].second].push_back({ends[k].first, static_cast<int>(k)});
  }
  std::vector<std::size_t> nextArc(local.size(), 0);
  std::vector<bool> used(ends.size(), false);
  // Hierholzer's walk without recursion: the trail comes out backwards, as
  // (point, link that reached it) pairs.
  std::vector<std::pair<int, int>> stack{{start, -1}};
  std::vector<std::pair<int, int>> trail;
  while (!stack.empty()) {
    const int p = stack.back().first;
    std::size_t& k = nextArc[p];
    while (k < arcs[p].size() && used[arcs[p][k].link])
      ++k;
    if (k == arcs[p].size()) {
      trail.push_back(stack.back());
      stack.pop_back();
      continue;
    }
    const Arc arc = arcs[p][k];
    used[arc.link] = true;
    stack.emplace_back(arc.to, arc.link);
  }
  std::reverse(trail.begin(), trail.end());
  // The trail's links are the pen lifts: each begins a new path.
  PlotPath path{graph.points[local[trail.front().first]]};
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const auto [p, link] = trail[i];
    if (penUp[link]) {
      paths.push_back(std::move(path));
      path.clear();
    }
    path.push_back(graph.points[local[p]]);
  }
  paths.push_back(std::move(path));
}

}  // namespace

std::vector<PlotPath> Cover_With_Paths(std::span<const PlotSegment> segments, double join) {
  Graph graph = Merge_Ends(segments, join);
  Join_Ends_To_Lines(graph, join);
  Drop_Repeats(graph);
  std::vector<PlotPath> paths;
  for (const Component& c : Components(graph)) {
    if (c.length >= join) Cover_Component(graph, c, paths);
  }
  return paths;
}
