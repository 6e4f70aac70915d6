#include "models/face_cutting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A face is planar when no corner lies farther than this from its best-fit
// plane: a tenth of the painter's 0.01 side tolerance at the size of the
// built-in scene (radius 10), and far above the rounding of the six-digit
// coordinates that model files commonly hold.
constexpr Real planeFraction = 1e-4;
// A face has no area when it is narrower than this on average (twice its
// area over its perimeter): a sliver at the limit of double precision.
constexpr Real widthFraction = 1e-9;

Vec3 Minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Real Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Real Length(const Vec3& a) {
  return std::sqrt(Dot(a, a));
}
Vec3 Scaled(const Vec3& a, Real s) {
  return {a.x * s, a.y * s, a.z * s};
}

// Two unit vectors that with the unit normal n make a right-handed frame:
// a polygon counter-clockwise about n runs counter-clockwise in (u, v).
void Plane_Frame(const Vec3& n, Vec3& u, Vec3& v) {
  // Across the normal's smallest component, which is never the whole of it.
  const Vec3 axis = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z)
                        ? Vec3{1, 0, 0}
                    : std::fabs(n.y) <= std::fabs(n.z) ? Vec3{0, 1, 0}
                                                       : Vec3{0, 0, 1};
  const Vec3 across = Cross(n, axis);
  u = Scaled(across, 1.0 / Length(across));
  v = Cross(n, u);
}

// Convex: every corner turns left or goes straight on, none doubles back,
// and the turns add up to one full turn, not two or more (a star).
bool Is_Convex(std::span<const Point2> ring) {
  const std::size_t n = ring.size();
  Real turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point2& a = ring[(i + n - 1) % n];
    const Point2& b = ring[i];
    const Point2& c = ring[(i + 1) % n];
    const Real dx1 = b.x - a.x;
    const Real dy1 = b.y - a.y;
    const Real dx2 = c.x - b.x;
    const Real dy2 = c.y - b.y;
    const Real dot = dx1 * dx2 + dy1 * dy2;
    const Turn turn = Turn_At(a, b, c);
    if (turn == Turn::right || (turn == Turn::straight && dot < 0)) return false;
    if (turn == Turn::left) turning += std::atan2(dx1 * dy2 - dy1 * dx2, dot);
  }
  return turning < 3 * std::numbers::pi;
}

// What the painter takes a piece's plane from: the normal (a - b) x (c - b)
// of its first three corners, in the placed coordinates themselves. Points
// clustered far smaller than the model round when placed, so three corners
// that turn in the face's plane may still lie on one line exactly.
bool Spans_Plane(const Vec3& a, const Vec3& b, const Vec3& c) {
  Vec3 n;
  Cross_Product(Minus(a, b), Minus(c, b), n);
  return Vec_Length(n) > 0;
}

}  // namespace

FaceCutter::FaceCutter(std::span<const Vec3> points, Real size)
    : points_(points),
      planeTolerance_(size * planeFraction),
      widthTolerance_(size * widthFraction) {}

FaceCut FaceCutter::Cut(std::span<const std::uint32_t> face, Mesh& pieces) {
  // Corners at the same place as the one before are one corner: the store
  // makes one vertex of them.
  corners_.clear();
  for (const std::uint32_t c : face) {
    if (corners_.empty() || !(points_[c] == points_[corners_.back()])) corners_.push_back(c);
  }
  while (corners_.size() > 1 && points_[corners_.back()] == points_[corners_.front()])
    corners_.pop_back();
  const std::size_t n = corners_.size();
  if (n < 3) return FaceCut::dropped;

  // Newell's normal: its length is twice the area, and it is the normal of
  // the best-fitting plane of a face that is not quite planar.
  const Vec3& origin = points_[corners_[0]];
  Vec3 normal;
  Vec3 centroid;
  Real perimeter = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = Minus(points_[corners_[i]], origin);
    const Vec3 b = Minus(points_[corners_[(i + 1) % n]], origin);
    const Vec3 ab = Cross(a, b);
    normal = {normal.x + ab.x, normal.y + ab.y, normal.z + ab.z};
    centroid = {centroid.x + a.x, centroid.y + a.y, centroid.z + a.z};
    perimeter += Length(Minus(b, a));
  }
  centroid = Scaled(centroid, 1.0 / static_cast<Real>(n));
  Real area2 = Length(normal);
  bool overlaps = false;
  if (area2 <= widthTolerance_ * perimeter) {
    // No area as a whole, yet it may still be wide: a figure of eight whose
    // loops cancel. It is then cut in the plane of its widest triangle.
    Real farthest = 0;
    Vec3 far;
    for (const std::uint32_t c : corners_) {
      const Vec3 d = Minus(points_[c], origin);
      if (Length(d) > farthest) {
        farthest = Length(d);
        far = d;
      }
    }
    normal = {};
    for (const std::uint32_t c : corners_) {
      const Vec3 side = Cross(far, Minus(points_[c], origin));
      if (Length(side) > Length(normal)) normal = side;
    }
    area2 = Length(normal);
    if (area2 <= widthTolerance_ * farthest) return FaceCut::dropped;
    overlaps = true;
  }
  const Vec3 unit = Scaled(normal, 1.0 / area2);

  Vec3 u;
  Vec3 v;
  Plane_Frame(unit, u, v);
  flat_.clear();
  bool planar = true;
  for (const std::uint32_t c : corners_) {
    const Vec3 d = Minus(Minus(points_[c], origin), centroid);
    if (std::fabs(Dot(d, unit)) > planeTolerance_) planar = false;
    flat_.push_back({Dot(d, u), Dot(d, v)});
  }

  if (planar && !overlaps && Is_Convex(flat_)) {
    // One piece, or a fan of pieces from the first corner, each taking up to
    // 254 corners of the rest and sharing its last with the next one's first.
    for (std::size_t begin = 1; begin + 1 < n; begin += maxPieceCorners - 2) {
      const std::size_t end = std::min(n, begin + maxPieceCorners - 1);
      positions_.assign(1, 0);
      for (std::size_t i = begin; i < end; ++i)
        positions_.push_back(static_cast<std::uint32_t>(i));
      Add_Convex(positions_, pieces);
    }
    return n <= maxPieceCorners ? FaceCut::kept : FaceCut::fannedLarge;
  }
  if (n > maxClippedCorners) return FaceCut::tooLarge;
  return Add_Triangles(pieces);
}

// A convex piece, given as positions in the face's corners, rotated when its
// first three corners lie on a line (a corner in the middle of a side), so
// that they span the plane that the painter takes from them. A piece in
// which no corner turns has no area and is left out.
void FaceCutter::Add_Convex(std::span<const std::uint32_t> positions, Mesh& pieces) {
  const std::size_t n = positions.size();
  std::size_t first = n;
  for (std::size_t s = 0; s < n; ++s) {
    const std::uint32_t a = positions[s];
    const std::uint32_t b = positions[(s + 1) % n];
    const std::uint32_t c = positions[(s + 2) % n];
    if (Turn_At(flat_[a], flat_[b], flat_[c]) == Turn::left &&
        Spans_Plane(points_[corners_[a]], points_[corners_[b]], points_[corners_[c]])) {
      first = s;
      break;
    }
  }
  if (first == n) return;
  piece_.clear();
  for (std::size_t i = 0; i < n; ++i)
    piece_.push_back(corners_[positions[(first + i) % n]]);
  Add_Face(pieces, piece_);
}

FaceCut FaceCutter::Add_Triangles(Mesh& pieces) {
  const EarClipping clipped = Clip_Ears(flat_);
  if (clipped.triangles.empty()) return FaceCut::dropped;
  for (const auto& triangle : clipped.triangles) {
    // Started at a corner from which the three span a plane, as the painter
    // computes it; a triangle on one line in every order has no area.
    for (std::size_t s = 0; s < 3; ++s) {
      const std::array<std::uint32_t, 3> piece = {
          corners_[triangle[s]], corners_[triangle[(s + 1) % 3]], corners_[triangle[(s + 2) % 3]]};
      if (Spans_Plane(points_[piece[0]], points_[piece[1]], points_[piece[2]])) {
        Add_Face(pieces, piece);
        break;
      }
    }
  }
  return clipped.fanned ? FaceCut::clippedFan : FaceCut::clipped;
}
