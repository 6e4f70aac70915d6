/*
 * Renders faces with a depth test at each pixel, as a reference picture to hold a painted one
 * against. Each face is clipped at depth 1.0, projected, fitted with a plane for its inverse depth
 * and scanned at the pixel centres inside its outline, where the largest inverse depth wins. The
 * painted picture is copied from the active page, and a mask built from logged drawing calls
 * leaves out the pixels near outlines before agreement is counted. Projection uses the view in
 * force at the time of the call, so it must be the view the picture was painted with. Pictures and
 * mask share the index y * width + x and must have the same size, as the comparison does not check
 * it.
 */
#include "tests/support/depth_buffer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "geometry/view.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"

namespace {

struct ScreenCorner {
  Real x = 0;  // projected, viewport pixels
  Real y = 0;
  Real z = 0;  // depth
};

// Project_Point works in place, so a copy is projected and the world corner stays as it was.
Real Depth_Of(const Vec3& world) {
  Vec3 p = world;
  Project_Point(p);
  return p.z;
}

// The part of the polygon at depth 1.0 or more (Sutherland-Hodgman on one
// plane; depth is affine in the world position).
std::vector<Vec3> Clip_At_Near(const Polygon& polygon) {
  // Stays empty for a face that lies wholly nearer than depth 1.0; the caller skips results with
  // fewer than three corners.
  std::vector<Vec3> out;
  const std::size_t n = polygon.count();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& a = polygon.corners[i]->world;
    const Vec3& b = polygon.corners[(i + 1) % n]->world;
    const Real da = Depth_Of(a) - 1.0;
    const Real db = Depth_Of(b) - 1.0;
    if (da >= 0) out.push_back(a);
    // Strict on both sides: a corner exactly on the plane has already been added by the line above
    // and must not be added again as a crossing.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      // Where the edge meets the plane. From depth 3 to depth 0, da = 2 and db = -1, so t = 2/3
      // and the new corner lies at depth 3 - 2 = 1.
      const Real t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    }
  }
  return out;
}

// 1/depth as an affine function of the screen position over a plane face:
// exact for the perspective division, which every point at depth 1.0 or
// more receives.
struct InverseDepth {
  Real a = 0;
  Real b = 0;
  Real c = 0;
  Real At(Real x, Real y) const { return a * x + b * y + c; }
};

// False for a face seen edge-on, whose corners span no area on the screen.
bool Fit_Inverse_Depth(const std::vector<ScreenCorner>& corners, InverseDepth& fit) {
  // Looks for the two corners that span the largest triangle with corner 0, because corners almost
  // in a line would make the division by det inaccurate. The caller must pass at least one corner.
  Real best = 0;
  std::size_t bi = 0;
  std::size_t bj = 0;
  const ScreenCorner& o = corners[0];
  for (std::size_t i = 1; i < corners.size(); ++i) {
    for (std::size_t j = i + 1; j < corners.size(); ++j) {
      const Real area = std::abs((corners[i].x - o.x) * (corners[j].y - o.y) -
                                 (corners[i].y - o.y) * (corners[j].x - o.x));
      if (area > best) {
        best = area;
        bi = i;
        bj = j;
      }
    }
  }
  // best is twice the triangle's area in square pixels. It is also the size of det below, so
  // passing this test rules out a division by zero.
  if (best < 1e-3) return false;
  const ScreenCorner& p = corners[bi];
  const ScreenCorner& q = corners[bj];
  // Solve a*x + b*y + c = 1/z through o, p, q.
  const Real det = (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  // Subtracting the equation at o removes c and leaves two equations for a and b. With o = (0, 0)
  // at depth 2, p = (10, 0) at depth 4 and q = (0, 10) at depth 2, det is 100, dp is -0.25 and dq
  // is 0. That gives a = -0.025, b = 0 and c = 0.5, and at p 0.5 - 0.25 = 1/4 as it should.
  const Real dp = 1.0 / p.z - 1.0 / o.z;
  const Real dq = 1.0 / q.z - 1.0 / o.z;
  fit.a = (dp * (q.y - o.y) - dq * (p.y - o.y)) / det;
  fit.b = ((p.x - o.x) * dq - (q.x - o.x) * dp) / det;
  fit.c = 1.0 / o.z - fit.a * o.x - fit.b * o.y;
  return true;
}

// Even-odd rule for the point (px, py) and the polygon of integer corners.
bool Inside(const std::vector<PointType>& poly, Real px, Real py) {
  bool in = false;
  const std::size_t n = poly.size();
  // j trails i by one and starts at the last corner, which closes the polygon.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Real xi = poly[i].x;
    const Real yi = poly[i].y;
    const Real xj = poly[j].x;
    const Real yj = poly[j].y;
    // The first test passes only edges whose ends lie on different sides of py, so a horizontal
    // edge never reaches the division by yj - yi.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

}  // namespace

DepthPicture Render_Depth_Buffer(std::span<const Polygon* const> faces, int width, int height,
                                 PairCounts pairs) {
  const bool counted = pairs == PairCounts::counted;
  DepthPicture out;
  out.picture.width = width;
  out.picture.height = height;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  out.picture.pixels.assign(size, 0);
  // inFront[f][g] counts the pixels where face f is nearer than face g. Equal depths count for
  // neither.
  if (counted) out.inFront.assign(faces.size(), std::vector<long>(faces.size(), 0));
  std::vector<Real>& nearest = out.nearest;  // 1/depth; 0 is infinitely far
  std::vector<int>& owner = out.owner;
  nearest.assign(size, 0.0);
  owner.assign(size, -1);
  // Every face's inverse depth at every pixel it covers, for the pairs.
  std::vector<std::vector<std::pair<int, Real>>> hits(counted ? size : 0);
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const std::vector<Vec3> clipped = Clip_At_Near(*faces[f]);
    if (clipped.size() < 3) continue;
    std::vector<ScreenCorner> corners;
    std::vector<PointType> poly;
    for (const Vec3& w : clipped) {
      Vec3 p = w;
      Project_Point(p);
      corners.push_back({p.x, p.y, p.z});
      // The outline uses corners cut to whole pixels, 3.9 to 3 and -0.5 to 0, while the depth fit
      // keeps the exact ones.
      poly.push_back({static_cast<int>(std::trunc(p.x)), static_cast<int>(std::trunc(p.y))});
    }
    InverseDepth fit;
    if (!Fit_Inverse_Depth(corners, fit)) continue;
    int x0 = width;
    int x1 = -1;
    int y0 = height;
    int y1 = -1;
    for (const PointType& p : poly) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // Limits the scan to the picture. A face wholly outside ends up with its start beyond its end,
    // and the loops do not run.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width - 1);
    y1 = std::min(y1, height - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Real cx = x + 0.5;
        const Real cy = y + 0.5;
        if (!Inside(poly, cx, cy)) continue;
        const Real inv = fit.At(cx, cy);
        const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        if (counted) {
          // Compares only with faces met earlier at this pixel, so each pair is counted once here.
          for (const auto& [other, otherInv] : hits[k]) {
            if (inv > otherInv) ++out.inFront[f][static_cast<std::size_t>(other)];
            if (inv < otherInv) ++out.inFront[static_cast<std::size_t>(other)][f];
          }
          hits[k].emplace_back(static_cast<int>(f), inv);
        }
        // A larger inverse depth is nearer. On a tie the earlier face keeps the pixel, so the
        // order of faces matters; the owner test lets the first face in whatever its value.
        if (owner[k] < 0 || inv > nearest[k]) {
          owner[k] = static_cast<int>(f);
          nearest[k] = inv;
          out.picture.pixels[k] = faces[f]->colour1;
        }
      }
    }
  }
  return out;
}

// The pointers refer into the objects' own polygon lists, so they hold only while those polygons
// exist. Their order sets the face numbers used by the renderer.
std::vector<const Polygon*> All_Faces(std::span<SceneObject* const> objects) {
  std::vector<const Polygon*> faces;
  for (const SceneObject* obj : objects) {
    for (const Polygon& p : obj->polygons)
      faces.push_back(&p);
  }
  return faces;
}

Picture Painted_Picture() {
  ViewPortType port;
  GetViewSettings(port);
  Picture picture;
  // The viewport's corners are inclusive: 0 to 639 is 640 pixels wide.
  picture.width = port.x2 - port.x1 + 1;
  picture.height = port.y2 - port.y1 + 1;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  const Framebuffer& screen = Screen();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                     static_cast<std::size_t>(x)] =
          screen.Pixel(screen.activePage, x + port.x1, y + port.y1);
    }
  }
  return picture;
}

namespace {

// Marks the pixels within two pixels of the segment: discs along it, a
// quarter pixel apart, so that the cost follows its length.
void Mark_Near_Segment(std::vector<bool>& mask, int width, int height, Real ax, Real ay, Real bx,
                       Real by) {
  constexpr int reach = 2;
  const Real length = std::hypot(bx - ax, by - ay);
  // A length of 10 gives 41 steps. The added 1 keeps steps above zero, so a segment with both ends
  // on one point does not divide by zero.
  const int steps = static_cast<int>(std::ceil(length * 4.0)) + 1;
  for (int s = 0; s <= steps; ++s) {
    const Real t = static_cast<Real>(s) / steps;
    const Real sx = ax + (bx - ax) * t;
    const Real sy = ay + (by - ay) * t;
    const int cx = static_cast<int>(std::lround(sx));
    const int cy = static_cast<int>(std::lround(sy));
    // The rounded centre only bounds the search. The distance is measured from the exact point, at
    // most half a pixel away on each axis, so a margin of 3 holds the whole disc.
    for (int y = cy - reach - 1; y <= cy + reach + 1; ++y) {
      for (int x = cx - reach - 1; x <= cx + reach + 1; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        if ((x - sx) * (x - sx) + (y - sy) * (y - sy) > reach * reach) continue;
        mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] = true;
      }
    }
  }
}

}  // namespace

std::vector<bool> Outline_Mask(const std::vector<std::string>& calls, int width, int height) {
  std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  for (const std::string& call : calls) {
    std::istringstream in(call);
    std::string name;
    in >> name;
    // Stays empty for any call other than FillPoly and Line, which then marks nothing.
    std::vector<PointType> points;
    if (name == "FillPoly") {
      int count = 0;
      in >> count;
      for (int i = 0; i < count; ++i) {
        PointType p;
        in >> p.x >> p.y;
        points.push_back(p);
      }
    } else if (name == "Line") {
      PointType a;
      PointType b;
      in >> a.x >> a.y >> b.x >> b.y;
      points = {a, b};
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PointType& a = points[i];
      // Wraps round to close a polygon. For a Line it walks the same segment back, which marks the
      // same pixels again.
      const PointType& b = points[(i + 1) % points.size()];
      Mark_Near_Segment(mask, width, height, a.x, a.y, b.x, b.y);
    }
  }
  return mask;
}

Agreement Compare(const Picture& painted, const Picture& expected, const std::vector<bool>& mask) {
  Agreement result;
  for (std::size_t k = 0; k < painted.pixels.size(); ++k) {
    // The background where neither picture has a face tells nothing.
    if (mask[k] || (painted.pixels[k] == 0 && expected.pixels[k] == 0)) continue;
    // A pixel where only one picture has a face still counts here, and so lowers the agreement.
    ++result.compared;
    if (painted.pixels[k] == expected.pixels[k]) ++result.agreed;
  }
  return result;
}
