#include "models/ear_clipping.h"

#include <algorithm>
#include <cmath>

namespace {

// A turn whose sine is below this is no turn: the three corners lie on one
// line as far as doubles can tell, and the triangle they make has no area.
constexpr Real flatSine = 1e-12;

// Full rescans of the ring after its candidates ran out: a ring that does
// not overlap itself never needs one, so a few keep the time bounded.
constexpr int rescanLimit = 16;

// Twice the signed area of the triangle a, b, c: positive when it turns left.
Real Cross(const Point2& a, const Point2& b, const Point2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Same(const Point2& a, const Point2& b) {
  return a.x == b.x && a.y == b.y;
}

// Inside the counter-clockwise triangle a, b, c or on its border.
bool In_Triangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The corners that do not turn left, by place: a square grid over the
// ring's box with about one corner of the ring a cell, so that an ear is
// tested against the corners near it rather than against all of them.
class CornerGrid {
 public:
  explicit CornerGrid(std::span<const Point2> ring)
      : side_(static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<Real>(ring.size()))))),
        cells_(side_ * side_) {
    minX_ = maxX_ = ring[0].x;
    minY_ = maxY_ = ring[0].y;
    for (const Point2& p : ring) {
      minX_ = std::min(minX_, p.x);
      maxX_ = std::max(maxX_, p.x);
      minY_ = std::min(minY_, p.y);
      maxY_ = std::max(maxY_, p.y);
    }
    // A ring of no width on an axis has one column or row there.
    width_ = maxX_ > minX_ ? (maxX_ - minX_) / static_cast<Real>(side_) : 1;
    height_ = maxY_ > minY_ ? (maxY_ - minY_) / static_cast<Real>(side_) : 1;
  }

  void Add(std::uint32_t corner, const Point2& p) {
    cells_[Row(p.y) * side_ + Column(p.x)].push_back(corner);
  }

  // Calls visit(corner) for the corners in the cells that the box a, b, c
  // touches, until it returns false; false then.
  template <typename Visit>
  bool Each_Near(const Point2& a, const Point2& b, const Point2& c, Visit visit) const {
    const std::size_t column0 = Column(std::min({a.x, b.x, c.x}));
    const std::size_t column1 = Column(std::max({a.x, b.x, c.x}));
    const std::size_t row0 = Row(std::min({a.y, b.y, c.y}));
    const std::size_t row1 = Row(std::max({a.y, b.y, c.y}));
    for (std::size_t row = row0; row <= row1; ++row) {
      for (std::size_t column = column0; column <= column1; ++column) {
        for (const std::uint32_t corner : cells_[row * side_ + column]) {
          if (!visit(corner)) return false;
        }
      }
    }
    return true;
  }

 private:
  // Every point of the ring lies in the box, so the quotients lie in
  // [0, side]: the last edge belongs to the last cell.
  std::size_t Column(Real x) const {
    return std::min(side_ - 1, static_cast<std::size_t>((x - minX_) / width_));
  }
  std::size_t Row(Real y) const {
    return std::min(side_ - 1, static_cast<std::size_t>((y - minY_) / height_));
  }

  std::size_t side_;
  std::vector<std::vector<std::uint32_t>> cells_;
  Real minX_ = 0;
  Real maxX_ = 0;
  Real minY_ = 0;
  Real maxY_ = 0;
  Real width_ = 1;
  Real height_ = 1;
};

class Clipper {
 public:
  explicit Clipper(std::span<const Point2> ring)
      : ring_(ring),
        prev_(ring.size()),
        next_(ring.size()),
        alive_(ring.size(), true),
        listed_(ring.size(), false),
        notConvex_(ring) {
    const auto n = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      prev_[i] = i == 0 ? n - 1 : i - 1;
      next_[i] = i + 1 == n ? 0 : i + 1;
    }
    left_ = n;
    for (std::uint32_t i = 0; i < n; ++i) {
      List_If_Not_Convex(i);
      notConvexLeft_ += Turn_Of(i) != Turn::left;
    }
    // Popped from the back: the corners are tried in the ring's order.
    for (std::uint32_t i = n; i-- > 0;)
      candidates_.push_back(i);
  }

  EarClipping Run() {
    int rescans = 0;
    while (left_ > 3) {
      if (candidates_.empty()) {
        if (rescans == rescanLimit || !clippedSinceRescan_) return Fan_From(live_);
        ++rescans;
        clippedSinceRescan_ = false;
        for (std::uint32_t i = live_, k = 0; k < left_; i = next_[i], ++k)
          candidates_.push_back(i);
      }
      const std::uint32_t i = candidates_.back();
      candidates_.pop_back();
      if (!alive_[i]) continue;
      const Turn turn = Turn_Of(i);
      if (turn == Turn::straight) {
        Remove(i);
      } else if (turn == Turn::left && Is_Ear(i)) {
        result_.triangles.push_back({prev_[i], i, next_[i]});
        Remove(i);
      }
    }
    if (left_ == 3 && Turn_Of(live_) != Turn::straight) {
      result_.triangles.push_back({prev_[live_], live_, next_[live_]});
    }
    return std::move(result_);
  }

 private:
  Turn Turn_Of(std::uint32_t i) const {
    return Turn_At(ring_[prev_[i]], ring_[i], ring_[next_[i]]);
  }

  // Only a corner that does not turn left can lie inside an ear: the grid of
  // them is what an ear is tested against.
  void List_If_Not_Convex(std::uint32_t i) {
    if (listed_[i] || Turn_Of(i) == Turn::left) return;
    listed_[i] = true;
    notConvex_.Add(i, ring_[i]);
  }

  // No corner lies in the triangle of i and its neighbours, or on its border,
  // except corners at the same place as the triangle's own.
  bool Is_Ear(std::uint32_t i) const {
    // What is left turns left everywhere: every corner is an ear.
    if (notConvexLeft_ == 0) return true;
    const Point2& a = ring_[prev_[i]];
    const Point2& b = ring_[i];
    const Point2& c = ring_[next_[i]];
    return notConvex_.Each_Near(a, b, c, [&](std::uint32_t j) {
      if (!alive_[j] || j == prev_[i] || j == i || j == next_[i]) return true;
      if (Turn_Of(j) == Turn::left) return true;
      const Point2& p = ring_[j];
      if (Same(p, a) || Same(p, b) || Same(p, c)) return true;
      return !In_Triangle(p, a, b, c);
    });
  }

  // Takes i off the ring; its neighbours turn differently now and are tried
  // again.
  void Remove(std::uint32_t i) {
    const std::uint32_t before = prev_[i];
    const std::uint32_t after = next_[i];
    for (const std::uint32_t corner : {before, i, after})
      notConvexLeft_ -= Turn_Of(corner) != Turn::left;
    next_[before] = after;
    prev_[after] = before;
    for (const std::uint32_t corner : {before, after})
      notConvexLeft_ += Turn_Of(corner) != Turn::left;
    alive_[i] = false;
    live_ = after;
    --left_;
    clippedSinceRescan_ = true;
    List_If_Not_Convex(before);
    List_If_Not_Convex(after);
    candidates_.push_back(before);
    candidates_.push_back(after);
  }

  EarClipping Fan_From(std::uint32_t first) {
    result_.fanned = true;
    for (std::uint32_t b = next_[first]; next_[b] != first; b = next_[b]) {
      const std::uint32_t c = next_[b];
      if (Turn_At(ring_[first], ring_[b], ring_[c]) != Turn::straight) {
        result_.triangles.push_back({first, b, c});
      }
    }
    return std::move(result_);
  }

  std::span<const Point2> ring_;
  std::vector<std::uint32_t> prev_;
  std::vector<std::uint32_t> next_;
  std::vector<bool> alive_;
  std::vector<bool> listed_;
  CornerGrid notConvex_;
  std::vector<std::uint32_t> candidates_;
  std::uint32_t left_ = 0;           // corners still on the ring
  std::uint32_t notConvexLeft_ = 0;  // of them, those that do not turn left
  std::uint32_t live_ = 0;           // one of them
  bool clippedSinceRescan_ = false;
  EarClipping result_;
};

}  // namespace

Turn Turn_At(const Point2& a, const Point2& b, const Point2& c) {
  const Real cross = Cross(a, b, c);
  const Real ab = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
  const Real bc = (c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y);
  if (cross * cross <= flatSine * flatSine * ab * bc) return Turn::straight;
  return cross > 0 ? Turn::left : Turn::right;
}

EarClipping Clip_Ears(std::span<const Point2> ring) {
  if (ring.size() < 3) return {};
  return Clipper(ring).Run();
}
