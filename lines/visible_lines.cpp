#include "lines/visible_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "hidden/line_depths.h"

namespace {

// A part of a segment, as parameters from 0 at its first end to 1 at its last.
struct Interval {
  double from = 0;
  double to = 0;
};

double Cross(double ux, double uy, double wx, double wy) {
  return ux * wy - uy * wx;
}

// A point on a face's outline is under it, as the raster fills a face's
// outline too: a line behind two faces of one plane that runs along their
// common side (a triangle's diagonal) is hidden. Rounding puts such a point
// within this many pixels of the side, either way.
constexpr double outlineMargin = 1e-7;

bool Not_Empty(const Interval& part) {
  return part.from < part.to;
}

// The part of the segment from a to b inside the convex outline or on it,
// empty (from >= to) when none is; with onOutline false, strictly inside.
Interval Inside(PicturePoint a, PicturePoint b, std::span<const PicturePoint> outline,
                bool onOutline = true) {
  const double margin = onOutline ? outlineMargin : -outlineMargin;
  const std::size_t n = outline.size();
  if (n < 3) return {1, 0};
  double area = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const PicturePoint& p = outline[(k + n - 1) % n];
    const PicturePoint& q = outline[k];
    area += Cross(p.x, p.y, q.x, q.y);
  }
  // An outline of no area (a face seen edge-on) covers nothing.
  if (std::abs(area) < 1e-12) return {1, 0};
  const double turn = area > 0 ? 1.0 : -1.0;
  Interval t{0, 1};
  for (std::size_t k = 0; k < n && t.from < t.to; ++k) {
    const PicturePoint& r = outline[(k + n - 1) % n];
    const PicturePoint& s = outline[k];
    const double ex = s.x - r.x;
    const double ey = s.y - r.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    if (length == 0) continue;
    // How far inside this side each end lies, in pixels; a crossing is
    // where the side's line is met.
    const double f0 = turn * Cross(ex, ey, a.x - r.x, a.y - r.y) / length;
    const double f1 = turn * Cross(ex, ey, b.x - r.x, b.y - r.y) / length;
    if (f0 < -margin && f1 < -margin) return {1, 0};
    if (f0 >= -margin && f1 >= -margin) continue;
    const double at = f0 / (f0 - f1);
    if (f0 < f1) {
      t.from = std::max(t.from, at);
    } else {
      t.to = std::min(t.to, at);
    }
  }
  return t;
}

// What a piece painted after a silhouette's side hides of the part of it
// that lies on the piece's outline (a convex outline: along one of its sides
// or at a corner), from depthA to depthB along the side: what lies deeper
// than the piece with the slack the hidden-line view leaves such a line, as
// its fill of a model's face leaves the line pixels it only touches.
void Hidden_On_Outline(const Interval& part, double depthA, double depthB,
                       const PaintedPiece& cover, std::vector<Interval>& covered) {
  const double deepest = cover.farthest + Line_Slack(cover.nearest, cover.farthest);
  // The depth runs linearly along the side: the part beyond deepest.
  const double d0 = depthA + (depthB - depthA) * part.from;
  const double d1 = depthA + (depthB - depthA) * part.to;
  if (d0 <= deepest && d1 <= deepest) return;
  if (d0 > deepest && d1 > deepest) {
    covered.push_back(part);
    return;
  }
  const double at = part.from + (part.to - part.from) * (deepest - d0) / (d1 - d0);
  covered.push_back(d0 > deepest ? Interval{part.from, at} : Interval{at, part.to});
}

// Parts shorter than this (of a side's length) are the rounding of a
// crossing at the side's end, no part of the picture.
constexpr double shortestPart = 1e-9;

// [0, 1] without the union of the parts, in order.
std::vector<Interval> Left_Over(std::vector<Interval>& parts) {
  std::sort(parts.begin(), parts.end(),
            [](const Interval& x, const Interval& y) { return x.from < y.from; });
  std::vector<Interval> left;
  double from = 0;
  for (const Interval& p : parts) {
    if (p.from > from + shortestPart) left.push_back({from, p.from});
    from = std::max(from, p.to);
  }
  if (from < 1 - shortestPart) left.push_back({from, 1});
  return left;
}

// One store edge: its own faces, whether the view draws it as a line, and
// its parts along the line of its first holder's side.
struct EdgeParts {
  // Its faces: the first two side by side (most edges have no more), the
  // rest apart.
  std::array<int, 2> two{-1, -1};
  std::vector<int> more;
  bool Has(int face) const {
    return two[0] == face || two[1] == face ||
           std::find(more.begin(), more.end(), face) != more.end();
  }
  void Add(int face) {
    if (Has(face)) return;
    if (two[0] < 0) {
      two[0] = face;
    } else if (two[1] < 0) {
      two[1] = face;
    } else {
      more.push_back(face);
    }
  }
  template <typename Visit>
  void Each_Face(Visit&& visit) const {
    for (const int face : two) {
      if (face >= 0) visit(face);
    }
    for (const int face : more)
      visit(face);
  }
  bool line = false;
  bool placed = false;  // a and b set
  PicturePoint a;
  PicturePoint b;
  std::vector<Interval> held;     // every part some own piece's side holds
  std::vector<Interval> visible;  // the parts seen
};

// Where p lies along the edge's line, 0 at a and 1 at b.
double Along(const EdgeParts& e, PicturePoint p) {
  const double dx = e.b.x - e.a.x;
  const double dy = e.b.y - e.a.y;
  return ((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / (dx * dx + dy * dy);
}

std::vector<Interval> Union_Of(std::vector<Interval> parts) {
  std::sort(parts.begin(), parts.end(),
            [](const Interval& x, const Interval& y) { return x.from < y.from; });
  std::vector<Interval> joined;
  for (const Interval& p : parts) {
    if (p.to <= p.from) continue;
    if (!joined.empty() && p.from <= joined.back().to + shortestPart) {
      joined.back().to = std::max(joined.back().to, p.to);
    } else {
      joined.push_back(p);
    }
  }
  return joined;
}

// The segment cut to the picture's rectangle (Liang and Barsky); false when
// nothing of it is inside.
bool Clip_To_Picture(PictureSegment& s, double width, double height) {
  double t0 = 0;
  double t1 = 1;
  const double dx = s.b.x - s.a.x;
  const double dy = s.b.y - s.a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.a.x, width - s.a.x, s.a.y, height - s.a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  if (t0 >= t1) return false;
  const PictureSegment whole = s;
  s.a = {whole.a.x + dx * t0, whole.a.y + dy * t0};
  s.b = {whole.a.x + dx * t1, whole.a.y + dy * t1};
  return true;
}

void Emit(const EdgeParts& e, const std::vector<Interval>& parts, double width, double height,
          std::vector<PictureSegment>& out) {
  for (const Interval& part : parts) {
    const double dx = e.b.x - e.a.x;
    const double dy = e.b.y - e.a.y;
    PictureSegment s{{e.a.x + dx * part.from, e.a.y + dy * part.from},
                     {e.a.x + dx * part.to, e.a.y + dy * part.to}};
    if (Clip_To_Picture(s, width, height)) out.push_back(s);
  }
}

}  // namespace

VisibleLines Find_Visible_Lines(const PaintRecord& record, double width, double height) {
  const std::vector<PaintedPiece>& pieces = record.Pieces();
  const std::vector<PicturePoint>& corners = record.Corners();
  const std::vector<double>& depths = record.Depths();
  const std::vector<const Edge*>& lines = record.Side_Lines();
  // Each edge's own faces: those with a piece whose side is that edge.
  // By corner, as the record's sides: the side's edge, found once.
  // The edges numbered as first met, found by one open-addressed table of
  // their numbers: there are as many lookups as sides.
  std::vector<EdgeParts> edges;
  std::vector<const Edge*> edgeKeys;
  edges.reserve(lines.size() / 2 + 1);  // most edges are sides of two faces
  std::size_t tableSize = 16;
  while (tableSize < 2 * lines.size())
    tableSize *= 2;
  std::vector<std::int32_t> table(tableSize, -1);
  const auto number_of = [&](const Edge* edge) {
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(edge));
    v ^= v >> 29;
    v *= 0x9E3779B97F4A7C15ULL;
    std::size_t k = static_cast<std::size_t>(v >> 20) & (tableSize - 1);
    while (table[k] >= 0) {
      if (edgeKeys[static_cast<std::size_t>(table[k])] == edge) return table[k];
      k = (k + 1) & (tableSize - 1);
    }
    table[k] = static_cast<std::int32_t>(edges.size());
    edges.emplace_back();
    edgeKeys.push_back(edge);
    return table[k];
  };
  std::vector<std::int32_t> numberOf(lines.size(), -1);
  for (const PaintedPiece& piece : pieces) {
    for (std::uint32_t k = 0; k < piece.corners; ++k) {
      const Edge* line = lines[piece.firstCorner + k];
      if (line == nullptr) continue;
      const std::int32_t n = number_of(line);
      numberOf[piece.firstCorner + k] = n;
      EdgeParts& e = edges[static_cast<std::size_t>(n)];
      e.Add(piece.face);
    }
  }
  // The edges the view draws: those drawn whatever the eye sees, and the
  // smooth ones between a face turned to the eye and one turned away.
  std::vector<EdgeParts*> edgeOf(lines.size(), nullptr);
  for (std::size_t c = 0; c < lines.size(); ++c) {
    if (numberOf[c] >= 0) edgeOf[c] = &edges[static_cast<std::size_t>(numberOf[c])];
  }
  // By edge number: a smooth edge drawn as the view's silhouette.
  std::vector<bool> silhouettes(edges.size(), false);
  for (std::size_t n = 0; n < edges.size(); ++n) {
    EdgeParts& e = edges[n];
    const Edge* edge = edgeKeys[n];
    bool toward = false;
    bool away = false;
    e.Each_Face([&](int face) {
      const std::uint8_t side = record.Face_Sides()[static_cast<std::size_t>(face)];
      toward = toward || side == 2;
      away = away || side == 1;
    });
    e.line = Is_Line(edge->kind) || (edge->kind == EdgeKind::smooth && toward && away);
    silhouettes[n] = !Is_Line(edge->kind) && e.line;
  }
  // Each piece's box on the screen: a cover whose box misses a side's box
  // is passed over without a look at its outline.
  struct Box {
    double minX, minY, maxX, maxY;
  };
  std::vector<Box> boxes;
  boxes.reserve(pieces.size());
  for (const PaintedPiece& piece : pieces) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (std::uint32_t k = 0; k < piece.corners; ++k) {
      const PicturePoint& p = corners[piece.firstCorner + k];
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
             std::max(box.maxY, p.y)};
    }
    boxes.push_back(box);
  }
  // Each face's pieces in paint order: piecesOf[firstPiece[f]] up to
  // piecesOf[firstPiece[f + 1]].
  std::vector<std::uint32_t> firstPiece(record.Faces() + 1, 0);
  for (const PaintedPiece& piece : pieces)
    ++firstPiece[static_cast<std::size_t>(piece.face) + 1];
  for (std::size_t f = 0; f < record.Faces(); ++f)
    firstPiece[f + 1] += firstPiece[f];
  std::vector<int> piecesOf(pieces.size());
  {
    std::vector<std::uint32_t> next(firstPiece.begin(), firstPiece.end() - 1);
    for (std::size_t j = 0; j < pieces.size(); ++j)
      piecesOf[next[static_cast<std::size_t>(pieces[j].face)]++] = static_cast<int>(j);
  }
  std::vector<Interval> covered;
  std::vector<int> later;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const PaintedPiece& piece = pieces[i];
    bool anyLine = false;
    for (std::uint32_t k = 0; k < piece.corners && !anyLine; ++k) {
      const EdgeParts* e = edgeOf[piece.firstCorner + k];
      anyLine = e != nullptr && e->line;
    }
    if (!anyLine) continue;
    // The pieces painted after this one that may cover it.
    later.clear();
    if (piece.coversKnown) {
      for (std::uint32_t c = 0; c < piece.covers; ++c) {
        const int face = record.Covers()[piece.firstCover + c];
        const auto f = static_cast<std::size_t>(face);
        for (std::uint32_t at = firstPiece[f]; at < firstPiece[f + 1]; ++at) {
          if (static_cast<std::size_t>(piecesOf[at]) > i) later.push_back(piecesOf[at]);
        }
      }
    } else {
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        later.push_back(static_cast<int>(j));
    }
    for (std::uint32_t k = 0; k < piece.corners; ++k) {
      EdgeParts* const found = edgeOf[piece.firstCorner + k];
      if (found == nullptr || !found->line) continue;
      EdgeParts& e = *found;
      const std::size_t before = piece.firstCorner + (k + piece.corners - 1) % piece.corners;
      const PicturePoint a = corners[before];
      const PicturePoint b = corners[piece.firstCorner + k];
      const double depthA = depths[before];
      const double depthB = depths[piece.firstCorner + k];
      const bool silhouette = silhouettes[static_cast<std::size_t>(&e - edges.data())];
      if (a.x == b.x && a.y == b.y) continue;
      covered.clear();
      const Box side{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
      for (const int j : later) {
        const Box& box = boxes[static_cast<std::size_t>(j)];
        if (box.maxX <= side.minX || box.minX >= side.maxX || box.maxY <= side.minY ||
            box.minY >= side.maxY) {
          continue;
        }
        const PaintedPiece& cover = pieces[static_cast<std::size_t>(j)];
        if (e.Has(cover.face)) continue;
        const std::span<const PicturePoint> outline =
            std::span<const PicturePoint>(corners).subspan(cover.firstCorner, cover.corners);
        const Interval inside = Inside(a, b, outline);
        if (inside.from >= inside.to) continue;
        if (silhouette && cover.leavesLines && !Not_Empty(Inside(a, b, outline, false))) {
          Hidden_On_Outline(inside, depthA, depthB, cover, covered);
        } else {
          covered.push_back(inside);
        }
      }
      if (!e.placed) {
        e.a = a;
        e.b = b;
        e.placed = true;
      }
      // This side's parts, along the edge's line.
      const double u0 = Along(e, a);
      const double u1 = Along(e, b);
      const auto on_edge = [&](const Interval& t) {
        const double x = u0 + (u1 - u0) * t.from;
        const double y = u0 + (u1 - u0) * t.to;
        return Interval{std::min(x, y), std::max(x, y)};
      };
      e.held.push_back(on_edge({0, 1}));
      for (const Interval& seen : Left_Over(covered)) {
        if (seen.from < seen.to) e.visible.push_back(on_edge(seen));
      }
    }
  }
  VisibleLines result;
  // In the order the edges were first painted, whatever their addresses.
  for (const EdgeParts& parts : edges) {
    if (!parts.placed) continue;
    const EdgeParts* e = &parts;
    const std::vector<Interval> seen = Union_Of(e->visible);
    Emit(*e, seen, width, height, result.visible);
    // What the own pieces hold and nobody sees.
    for (const Interval& held : Union_Of(e->held)) {
      std::vector<Interval> hidden;
      double from = held.from;
      for (const Interval& s : seen) {
        if (s.to <= from || s.from >= held.to) continue;
        if (s.from > from + shortestPart) hidden.push_back({from, s.from});
        from = std::max(from, s.to);
      }
      if (from < held.to - shortestPart) hidden.push_back({from, held.to});
      Emit(*e, hidden, width, height, result.hidden);
    }
  }
  return result;
}
