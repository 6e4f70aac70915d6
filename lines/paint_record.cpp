#include "lines/paint_record.h"

#include <algorithm>
#include <cmath>

namespace {

// The store edge between a and b: a walk of a's ring.
const Edge* Edge_Between(const Vertex& a, const Vertex& b) {
  for (const Edge* e = a.firstEdge; e != nullptr; e = e->end1 == &a ? e->nextAt1 : e->nextAt2) {
    if ((e->end1 == &a && e->end2 == &b) || (e->end1 == &b && e->end2 == &a)) return e;
  }
  return nullptr;
}

// Whether p lies on the segment from a to b, in world coordinates: the
// points a cut made on a side lie on it but for the rounding of their
// interpolation.
bool On_Segment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
  const Vec3 q{p.x - a.x, p.y - a.y, p.z - a.z};
  const double length2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (length2 == 0) return false;
  const Vec3 c{q.y * d.z - q.z * d.y, q.z * d.x - q.x * d.z, q.x * d.y - q.y * d.x};
  const double across2 = (c.x * c.x + c.y * c.y + c.z * c.z) / length2;
  const double along = (q.x * d.x + q.y * d.y + q.z * d.z) / length2;
  constexpr double tolerance = 1e-9;
  return across2 <= tolerance * tolerance * length2 && along >= -tolerance &&
         along <= 1 + tolerance;
}

}  // namespace

void PaintRecord::Drawing_Starts(long faces) {
  *this = PaintRecord();
  pieces_.reserve(static_cast<std::size_t>(faces));
}

void PaintRecord::Scan(long /*number*/, const FaceName& /*head*/) {
  scanFaces_.clear();
  scanClean_ = true;
}

void PaintRecord::Compare(const FaceName& /*p*/, const FaceName& q, const Comparison& /*how*/) {
  scanFaces_.push_back(Face_Of(q));
}

void PaintRecord::Move(const FaceName& /*q*/, const FaceName& /*p*/, bool /*bothMarked*/) {
  scanClean_ = false;
}

void PaintRecord::Split(const FaceName& /*face*/, const FaceName& /*alongPlaneOf*/,
                        const FaceName& /*kept*/, const FaceName* /*piece*/) {
  scanClean_ = false;
}

void PaintRecord::Forced(const FaceName& /*head*/) {
  scanClean_ = false;
  ++forced_;
}

const Polygon* PaintRecord::Store_Polygon(const FaceName& name) {
  if (name.object == nullptr || name.polygon <= 0) return nullptr;
  auto [found, added] = polygons_.try_emplace(name.object);
  std::vector<const Polygon*>& numbered = found->second;
  if (added) {
    // Polygon n counts from the oldest; the list runs newest first.
    for (const Polygon& p : name.object->polygons)
      numbered.push_back(&p);
    numbered.push_back(nullptr);
    std::reverse(numbered.begin(), numbered.end());
  }
  return static_cast<std::size_t>(name.polygon) < numbered.size() ? numbered[name.polygon]
                                                                  : nullptr;
}

int PaintRecord::Face_Of(const FaceName& name) {
  auto [found, added] = faceNumbers_.try_emplace(name.object);
  std::vector<int>& numbers = found->second;
  const auto n = static_cast<std::size_t>(std::max(name.polygon, 0));
  if (numbers.size() <= n) numbers.resize(n + 1, -1);
  if (numbers[n] < 0) {
    numbers[n] = static_cast<int>(facePieces_.size());
    facePieces_.emplace_back();
  }
  return numbers[n];
}

void PaintRecord::Paint(const FaceName& name, const Polygon& polygon, int /*side*/) {
  PaintedPiece piece;
  piece.face = Face_Of(name);
  piece.firstCorner = static_cast<std::uint32_t>(corners_.size());
  piece.corners = static_cast<std::uint32_t>(polygon.count());
  for (const Vertex* v : polygon.corners)
    corners_.push_back({v->projected.x, v->projected.y});
  // The sides that lie along a side of the store's polygon are lines of its
  // edges; the rest were made by a cut.
  const Polygon* whole = Store_Polygon(name);
  const std::size_t n = polygon.count();
  for (std::size_t k = 0; k < n; ++k) {
    const Vertex& from = *polygon.corners[(k + n - 1) % n];
    const Vertex& to = *polygon.corners[k];
    const Edge* line = nullptr;
    if (whole == &polygon) {
      line = Edge_Between(from, to);
    } else if (whole != nullptr) {
      const std::size_t m = whole->count();
      for (std::size_t j = 0; j < m && line == nullptr; ++j) {
        const Vertex& a = *whole->corners[(j + m - 1) % m];
        const Vertex& b = *whole->corners[j];
        if (On_Segment(from.world, a.world, b.world) && On_Segment(to.world, a.world, b.world)) {
          line = Edge_Between(a, b);
        }
      }
    }
    sideLines_.push_back(line);
  }
  piece.firstCover = static_cast<std::uint32_t>(covers_.size());
  piece.coversKnown = scanClean_;
  if (scanClean_) {
    std::sort(scanFaces_.begin(), scanFaces_.end());
    scanFaces_.erase(std::unique(scanFaces_.begin(), scanFaces_.end()), scanFaces_.end());
    covers_.insert(covers_.end(), scanFaces_.begin(), scanFaces_.end());
  }
  piece.covers = static_cast<std::uint32_t>(covers_.size()) - piece.firstCover;
  facePieces_[static_cast<std::size_t>(piece.face)].push_back(static_cast<int>(pieces_.size()));
  pieces_.push_back(piece);
}
