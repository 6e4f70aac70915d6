// solids-lines-goals: how good the plotter lines of model files are, each
// file alone from the start eye, as solids-snapshot --lines writes them.
//
//   solids-lines-goals MESH...
//
// For each mesh, one line of figures:
// - exact: store edges that are lines (borders, creases, non-manifold edges,
//   and smooth edges whose faces turn opposite ways to the eye, found here
//   from the faces' normals), sampled every half pixel and tested against an
//   independent depth buffer of the same faces (tests/support); "exact" is
//   the share of the points on the file's visible lines (within half a
//   pixel) that the buffer sees (its nearest face at the pixel is one of the
//   edge's own or no nearer than the point), "complete" the share of the
//   points the buffer sees that are on the file's lines. Aside: points within 1.5 px of the
//   picture's edge or of a visible part of another line, and points whose 3 x 3 pixels the buffer
//   does not agree on (a sub-pixel fold).
// - duplicates: the share of the paths' length that lies along other lines
//   (within 0.05 mm and 2 degrees: what Remove_Overlaps would take out).
// - paths: the file's, and the fewest its lines allow (max(1, odd / 2) for
//   each connected set of the paths' own points).
// - travel: the paths' pen-up travel over that of a greedy nearest-end order
//   of the same paths from the same first path.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/view.h"
#include "hidden/faces.h"
#include "lines/scene_lines.h"
#include "models/load_models.h"
#include "pictures/plot_paths.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/plane.h"
#include "scene/store.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/viewer_start.h"

namespace {

struct Exactness {
  long seen = 0;        // points the depth buffer sees
  long seenInFile = 0;  // of them, within half a pixel of the file's lines
  long inFile = 0;      // points on the file's lines
  long inFileSeen = 0;  // of them, seen by the depth buffer
  long aside = 0;
};

double Segment_Distance(PicturePoint p, const PictureSegment& s) {
  const double dx = s.b.x - s.a.x;
  const double dy = s.b.y - s.a.y;
  const double l2 = dx * dx + dy * dy;
  const double t =
      l2 == 0 ? 0 : std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2, 0.0, 1.0);
  return std::hypot(s.a.x + dx * t - p.x, s.a.y + dy * t - p.y);
}

// The file's visible segments in cells of 4 pixels, for nearness.
class SegmentCells {
 public:
  explicit SegmentCells(const std::vector<PictureSegment>& segments) : segments_(segments) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const PictureSegment& s = segments[i];
      for (int cy = Cell(std::min(s.a.y, s.b.y) - 2); cy <= Cell(std::max(s.a.y, s.b.y) + 2);
           ++cy) {
        for (int cx = Cell(std::min(s.a.x, s.b.x) - 2); cx <= Cell(std::max(s.a.x, s.b.x) + 2);
             ++cx)
          cells_[{cx, cy}].push_back(i);
      }
    }
  }
  // The nearest distance to a segment that `counts` accepts.
  template <typename Counts>
  double Nearest(PicturePoint p, Counts&& counts) const {
    double best = 1e9;
    const auto found = cells_.find({Cell(p.x), Cell(p.y)});
    if (found == cells_.end()) return best;
    for (const std::size_t i : found->second) {
      if (counts(segments_[i])) best = std::min(best, Segment_Distance(p, segments_[i]));
    }
    return best;
  }

 private:
  static int Cell(double v) { return static_cast<int>(std::floor(v / 4)); }
  const std::vector<PictureSegment>& segments_;
  std::map<std::pair<int, int>, std::vector<std::size_t>> cells_;
};

Exactness Measure_Exactness(const SceneLines& scene) {
  std::vector<SceneObject*> objects = Scene_Objects();
  const std::vector<const Polygon*> faces = All_Faces(objects);
  const int width = static_cast<int>(scene.width);
  const int height = static_cast<int>(scene.height);
  const DepthPicture depth = Render_Depth_Buffer(faces, width, height, PairCounts::skipped);
  // Each edge's faces (their numbers in faces), and whether the eye sees
  // each face's front.
  std::map<const Edge*, std::vector<bool>> facing;
  std::map<const Edge*, std::vector<int>> ownFaces;
  std::map<const Polygon*, int> faceNumber;
  for (std::size_t f = 0; f < faces.size(); ++f)
    faceNumber[faces[f]] = static_cast<int>(f);
  const Vec3 eye = View().Eye_Pos;
  for (const SceneObject* obj : objects) {
    for (const Polygon& p : obj->polygons) {
      if (p.count() < 3) continue;
      // Which side of the face's plane the eye is on: silhouettes lie
      // between faces the eye sees from opposite sides.
      Plane plane;
      Make_Plane(plane, p.corners[0]->world, p.corners[1]->world, p.corners[2]->world);
      const bool front = Plane_Value(plane, eye) < 0;
      const Edge* const* sides = Sides_Of(*obj, p);
      for (std::size_t k = 0; k < p.count(); ++k) {
        facing[sides[k]].push_back(front);
        ownFaces[sides[k]].push_back(faceNumber[&p]);
      }
    }
  }
  const SegmentCells cells(scene.lines.visible);
  Exactness e;
  // A pixel sees a point of an edge when its nearest face is one of the
  // edge's own, or lies no nearer than the point.
  const std::vector<int>* own = nullptr;
  const auto pixel_sees = [&](int x, int y, double inverse) {
    if (x < 0 || y < 0 || x >= width || y >= height) return true;
    const std::size_t k = static_cast<std::size_t>(y) * width + x;
    const int owner = depth.owner[k];
    return owner < 0 || std::find(own->begin(), own->end(), owner) != own->end() ||
           inverse >= depth.nearest[k] * (1 - 1e-3);
  };
  for (const auto& [edge, fronts] : facing) {
    const bool toward = std::find(fronts.begin(), fronts.end(), true) != fronts.end();
    const bool away = std::find(fronts.begin(), fronts.end(), false) != fronts.end();
    const bool line = Is_Line(edge->kind) || (edge->kind == EdgeKind::smooth && toward && away);
    if (!line) continue;
    own = &ownFaces[edge];
    Vec3 a = edge->end1->world;
    Vec3 b = edge->end2->world;
    Project_Point(a);
    Project_Point(b);
    if (a.z < 1 || b.z < 1) continue;  // near-clipped edges: not measured
    const PictureSegment self{{a.x, a.y}, {b.x, b.y}};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Vec3 w{edge->end1->world.x + (edge->end2->world.x - edge->end1->world.x) * t,
             edge->end1->world.y + (edge->end2->world.y - edge->end1->world.y) * t,
             edge->end1->world.z + (edge->end2->world.z - edge->end1->world.z) * t};
      Project_Point(w);
      const PicturePoint p{w.x, w.y};
      if (p.x < 1.5 || p.y < 1.5 || p.x > width - 1.5 || p.y > height - 1.5) {
        ++e.aside;
        continue;
      }
      // The buffer's faces lie at truncated corners: the pixel under the
      // point and its neighbours must agree.
      const int px = static_cast<int>(p.x);
      const int py = static_cast<int>(p.y);
      int sees = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
          sees += pixel_sees(px + dx, py + dy, 1.0 / w.z) ? 1 : 0;
      }
      // Another visible line near: the buffer cannot tell them apart. Parts
      // of this edge, and the lines that meet it at an end (the next edge of
      // an outline), are not other lines.
      const auto near_end = [&](PicturePoint q) {
        return std::hypot(q.x - self.a.x, q.y - self.a.y) < 0.5 ||
               std::hypot(q.x - self.b.x, q.y - self.b.y) < 0.5;
      };
      const double other = cells.Nearest(p, [&](const PictureSegment& s) {
        const bool along = Segment_Distance(s.a, self) < 1e-6 && Segment_Distance(s.b, self) < 1e-6;
        return !along && !near_end(s.a) && !near_end(s.b);
      });
      if ((sees != 0 && sees != 9) || other < 1.5) {
        ++e.aside;
        continue;
      }
      const bool seen = sees == 9;
      const bool inFile = cells.Nearest(p, [](const PictureSegment&) { return true; }) <= 0.5;
      e.seen += seen ? 1 : 0;
      e.seenInFile += seen && inFile ? 1 : 0;
      e.inFile += inFile ? 1 : 0;
      e.inFileSeen += inFile && seen ? 1 : 0;
    }
  }
  return e;
}

// The fewest paths the paths' own lines allow.
std::size_t Fewest_Paths(const std::vector<PlotPath>& paths) {
  std::map<std::pair<double, double>, int> number;
  std::vector<int> parent;
  std::vector<int> degree;
  const auto point = [&](PlotPoint p) {
    const auto [found, added] =
        number.emplace(std::make_pair(p.x, p.y), static_cast<int>(parent.size()));
    if (added) {
      parent.push_back(found->second);
      degree.push_back(0);
    }
    return found->second;
  };
  const auto find = [&](int i) {
    while (parent[i] != i)
      i = parent[i] = parent[parent[i]];
    return i;
  };
  std::set<std::pair<int, int>> lines;
  for (const PlotPath& path : paths) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      const int a = point(path[i - 1]);
      const int b = point(path[i]);
      if (a == b || !lines.insert(std::minmax(a, b)).second) continue;
      ++degree[a];
      ++degree[b];
      parent[find(a)] = find(b);
    }
  }
  std::map<int, int> odd;
  std::set<int> sets;
  for (std::size_t i = 0; i < parent.size(); ++i) {
    if (degree[i] == 0) continue;
    sets.insert(find(static_cast<int>(i)));
    if (degree[i] % 2 != 0) ++odd[find(static_cast<int>(i))];
  }
  std::size_t fewest = 0;
  for (const int s : sets)
    fewest += static_cast<std::size_t>(std::max(1, odd[s] / 2));
  return fewest;
}

double Duplicated_Share(const std::vector<PlotPath>& paths) {
  std::vector<PlotSegment> segments;
  double total = 0;
  for (const PlotPath& path : paths) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      segments.push_back({path[i - 1], path[i]});
      total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    }
  }
  double once = 0;
  for (const PlotSegment& s : Remove_Overlaps(segments, plotJoin))
    once += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
  return total > 0 ? std::max(0.0, (total - once) / total) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: solids-lines-goals MESH...\n");
    return 2;
  }
  std::printf("%-28s %8s %8s %8s %8s %7s %7s %6s %8s %7s\n", "mesh", "exact", "complete", "points",
              "aside", "dup %", "paths", "fewest", "travel", "forced");
  for (int i = 1; i < argc; ++i) {
    std::vector<Model> models;
    std::string message;
    std::vector<std::string> warnings;
    if (!Load_Model_Files(std::vector<std::string>{argv[i]}, models, message, warnings)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      continue;
    }
    MemoryDisplay display("vga");
    Start_Viewer(display, models);
    const SceneLines scene = Lines_Of_Scene();
    const Exactness e = Measure_Exactness(scene);
    const std::optional<PlotPage> page = Page_For(scene, LinesRequest{});
    const PlotDrawing drawing = Plot_Drawing(scene, page->map, false);
    const double travel = Pen_Up_Travel(drawing.visible);
    const double greedy = Pen_Up_Travel(Greedy_Order(drawing.visible, 0));
    std::string name = argv[i];
    name = name.substr(name.find_last_of('/') + 1);
    std::printf("%-28s %7.2f%% %7.2f%% %8ld %8ld %7.3f %7zu %6zu %8.3f %7ld\n", name.c_str(),
                e.inFile > 0 ? 100.0 * e.inFileSeen / e.inFile : 100.0,
                e.seen > 0 ? 100.0 * e.seenInFile / e.seen : 100.0, e.seen + e.inFile, e.aside,
                100 * Duplicated_Share(drawing.visible), drawing.visible.size(),
                Fewest_Paths(drawing.visible), greedy > 0 ? travel / greedy : 1.0,
                scene.forcedPaints);
    CloseGraph();
    Reset_Graphics();
  }
  return 0;
}
