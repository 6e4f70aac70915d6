#include "hidden/line_depths.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

std::uint64_t Key(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) |
         static_cast<std::uint32_t>(x);
}

}  // namespace

// The rounding moves a face's outline and a line by up to half a pixel each,
// so a pixel on the outline holds points about a pixel beyond the face; next
// to a silhouette, where the surface turns away from the eye, it falls there
// by several times the depth range of a face a pixel or two across. Five
// times the face's own range leaves the silhouettes of fine meshes whole
// without a hidden line showing through (three leaves a tenth of some of
// them covered; from eight on, lines behind start to show). Taken from the
// face itself, it is the same from any distance.
constexpr Real slackPerRange = 5;

Real Line_Slack(Real nearest, Real farthest) {
  return slackPerRange * (farthest - nearest);
}

void LineDepths::Add_Side(PointType a, PointType b, Real depthA, Real depthB) {
  // Bresenham's steps as Line takes them: one pixel a step along the major
  // axis, across by floor((2 i across + along) / (2 along)).
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t along = xMajor ? std::abs(dx) : std::abs(dy);
  const std::int64_t across = xMajor ? std::abs(dy) : std::abs(dx);
  const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  for (std::int64_t i = 0; i <= along; ++i) {
    const std::int64_t q = along == 0 ? 0 : (2 * i * across + along) / (2 * along);
    const std::int64_t major = (xMajor ? a.x : a.y) + majorSign * i;
    const std::int64_t minor = (xMajor ? a.y : a.x) + minorSign * q;
    const Real t = along == 0 ? 0 : static_cast<Real>(i) / static_cast<Real>(along);
    depth_[xMajor ? Key(major, minor) : Key(minor, major)] =
        static_cast<float>(depthA + t * (depthB - depthA));
  }
}

void LineDepths::Kept_On_Outline(std::span<const PointType> corners, Real nearest, Real farthest,
                                 std::vector<PointType>& kept) const {
  if (depth_.empty() || corners.empty()) return;
  const Real deepest = farthest + Line_Slack(nearest, farthest);
  const std::size_t n = corners.size();
  // Each side's pixel centres from its first corner up to its last, which
  // the next side begins with: the lattice points on the segment.
  for (std::size_t k = 0; k < n; ++k) {
    const PointType& from = corners[k == 0 ? n - 1 : k - 1];
    const PointType& to = corners[k];
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t steps = std::gcd(dx, dy);
    const std::int64_t sx = steps == 0 ? 0 : dx / steps;
    const std::int64_t sy = steps == 0 ? 0 : dy / steps;
    for (std::int64_t i = 0; i < std::max<std::int64_t>(steps, 1); ++i) {
      const std::int64_t x = from.x + i * sx;
      const std::int64_t y = from.y + i * sy;
      const auto found = depth_.find(Key(x, y));
      if (found != depth_.end() && found->second <= deepest) {
        kept.push_back({static_cast<int>(x), static_cast<int>(y)});
      }
    }
  }
}

std::optional<Real> LineDepths::At(PointType p) const {
  const auto found = depth_.find(Key(p.x, p.y));
  if (found == depth_.end()) return std::nullopt;
  return found->second;
}
