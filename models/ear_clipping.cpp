#include "models/ear_clipping.h"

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

class Clipper {
 public:
  explicit Clipper(std::span<const Point2> ring)
      : ring_(ring),
        prev_(ring.size()),
        next_(ring.size()),
        alive_(ring.size(), true),
        listed_(ring.size(), false) {
    const auto n = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      prev_[i] = i == 0 ? n - 1 : i - 1;
      next_[i] = i + 1 == n ? 0 : i + 1;
    }
    left_ = n;
    for (std::uint32_t i = 0; i < n; ++i)
      List_If_Not_Convex(i);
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

  // Only a corner that does not turn left can lie inside an ear: the list of
  // them is what an ear is tested against.
  void List_If_Not_Convex(std::uint32_t i) {
    if (listed_[i] || Turn_Of(i) == Turn::left) return;
    listed_[i] = true;
    notConvex_.push_back(i);
  }

  // No corner lies in the triangle of i and its neighbours, or on its border,
  // except corners at the same place as the triangle's own.
  bool Is_Ear(std::uint32_t i) const {
    const Point2& a = ring_[prev_[i]];
    const Point2& b = ring_[i];
    const Point2& c = ring_[next_[i]];
    for (const std::uint32_t j : notConvex_) {
      if (!alive_[j] || j == prev_[i] || j == i || j == next_[i]) continue;
      if (Turn_Of(j) == Turn::left) continue;
      const Point2& p = ring_[j];
      if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
      if (In_Triangle(p, a, b, c)) return false;
    }
    return true;
  }

  // Takes i off the ring; its neighbours turn differently now and are tried
  // again.
  void Remove(std::uint32_t i) {
    const std::uint32_t before = prev_[i];
    const std::uint32_t after = next_[i];
    next_[before] = after;
    prev_[after] = before;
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
  std::vector<std::uint32_t> notConvex_;
  std::vector<std::uint32_t> candidates_;
  std::uint32_t left_ = 0;  // corners still on the ring
  std::uint32_t live_ = 0;  // one of them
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
