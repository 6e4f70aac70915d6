// Cutting a model's faces into what the painter takes: convex, planar, at
// most 255 corners, the first three spanning the plane.
#include "models/face_cutting.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each test describes one face as a list of points, lets a FaceCutter cut it, and judges the
// outcome code together with the pieces left in the mesh. Cut_Points puts the points into the mesh
// first, builds the cutter over them and then has it write its pieces into that same mesh, so
// every corner index still refers to the input list. Check_Pieces then tests the geometry of each
// piece against the expected outward normal and returns the summed area, which the tests compare
// with the face's own area.
constexpr Real size = 10;  // the radius of a model alone in the scene

Vec3 Minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Real Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Real Length(const Vec3& a) {
  return std::sqrt(Dot(a, a));
}

// Runs counter-clockwise seen from +z and does not repeat the first corner at the end, so the
// outward normal is +z and no corner is a duplicate.
std::vector<Vec3> Circle(int corners, Real radius) {
  std::vector<Vec3> ring;
  for (int i = 0; i < corners; ++i) {
    const Real a = 2 * std::numbers::pi * i / corners;
    ring.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return ring;
}

// Even corners lie on the outer radius and odd ones on the inner, which makes the inner corners
// reflex. The ring has twice as many corners as points: 5,000 points give 10,000 corners.
std::vector<Vec3> Star(int points, Real inner, Real outer) {
  std::vector<Vec3> ring;
  for (int i = 0; i < 2 * points; ++i) {
    const Real a = i * std::numbers::pi / points;
    const Real r = i % 2 == 0 ? outer : inner;
    ring.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  return ring;
}

// Cuts a face that runs through the points in order.
struct Cut {
  FaceCut result;
  // Holds the input points as well as the pieces, since the corners of a piece are indices into
  // them.
  Mesh pieces;
};
Cut Cut_Points(const std::vector<Vec3>& points) {
  Cut cut;
  cut.pieces.points = points;
  std::vector<std::uint32_t> face;
  // Index i stands for input point i, so a test can read the order of a piece's corners straight
  // from the indices.
  for (std::uint32_t i = 0; i < points.size(); ++i)
    face.push_back(i);
  FaceCutter cutter(cut.pieces.points, size);
  cut.result = cutter.Cut(face, cut.pieces);
  return cut;
}

// Every piece: 3 to 255 corners, planar, convex, turning the way the face
// turns about normal, its first three corners spanning its plane. Returns
// the pieces' total area.
Real Check_Pieces(const Mesh& pieces, const Vec3& normal) {
  Real area = 0;
  for (std::size_t f = 0; f < Face_Count(pieces); ++f) {
    const auto corners = Face_Corners(pieces, f);
    SCOPED_TRACE("piece " + std::to_string(f));
    EXPECT_GE(corners.size(), 3u);
    EXPECT_LE(corners.size(), maxPieceCorners);
    const Vec3& p0 = pieces.points[corners[0]];
    // Perpendicular to the plane of the first three corners, and zero when they lie on a line. It
    // is the reference for both the turning and the planarity checks below.
    const Vec3 first = Cross(Minus(pieces.points[corners[1]], p0),
                             Minus(pieces.points[corners[2]], pieces.points[corners[1]]));
    EXPECT_GT(Length(first), 1e-9) << "the first three corners lie on a line";
    Vec3 sum;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vec3& a = pieces.points[corners[i]];
      const Vec3& b = pieces.points[corners[(i + 1) % corners.size()]];
      const Vec3& c = pieces.points[corners[(i + 2) % corners.size()]];
      const Vec3 turn = Cross(Minus(b, a), Minus(c, b));
      // Compared with the piece's own first corner, not with the normal handed in. A straight
      // corner gives 0 and passes, as points in the middle of a side are allowed.
      EXPECT_GE(Dot(turn, first), -1e-9) << "a corner turns the other way";
      // Summed over the ring, these products give a vector of twice the area along the normal. For
      // the square of side 2 the terms are 0, 4, 4 and 0: a sum of 8, so an area of 4.
      const Vec3 ab = Cross(Minus(a, p0), Minus(b, p0));
      sum = {sum.x + ab.x, sum.y + ab.y, sum.z + ab.z};
      EXPECT_NEAR(Dot(Minus(a, p0), first) / Length(first), 0, 1e-3) << "not planar";
    }
    // Only this line notices a piece that is wound backwards as a whole, because its corners still
    // agree with each other and its area stays the same.
    EXPECT_GT(Dot(sum, normal), 0) << "the outside turned inside";
    area += Length(sum) / 2;
  }
  return area;
}

TEST(CutFace, KeepsConvexPlanarFacesAndCutsTheRest) {
  struct Case {
    std::string name;
    std::vector<Vec3> points;
    FaceCut result;
    std::size_t pieces;
    Real area;  // of the face, when planar; 0 when not
  };
  // Clipping n corners gives n - 2 triangles: 4 for the L, 9998 for the star of 10,000 corners. A
  // piece of 255 corners covers 253 triangles of a fan, so 300 corners (298 triangles) need 2
  // pieces and 1000 corners (998 triangles) need 4.
  const std::vector<Case> cases = {
      {"a triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, FaceCut::kept, 1, 0.5},
      {"a square", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, FaceCut::kept, 1, 4},
      {"an L-shaped face",
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
       FaceCut::clipped,
       4,
       3},
      {"a quad with a corner lifted",
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}},
       FaceCut::clipped,
       2,
       0},
      {"a quad lifted within the tolerance",
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 1e-4}, {0, 2, 0}},
       FaceCut::kept,
       1,
       0},
      {"a repeated corner",
       {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
       FaceCut::kept,
       1,
       4},
      {"the last corner repeating the first",
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}},
       FaceCut::kept,
       1,
       4},
      {"first corners on a line",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
       FaceCut::kept,
       1,
       4},
      {"a convex face of 300 corners", Circle(300, 5), FaceCut::fannedLarge, 2, 0},
      {"a convex face of 1000 corners", Circle(1000, 5), FaceCut::fannedLarge, 4, 0},
      {"a star of 5,000 points (10,000 corners)", Star(5000, 4.9, 5), FaceCut::clipped, 9998, 0},
      {"a star of 5,001 points", Star(5001, 4.9, 5), FaceCut::tooLarge, 0, 0},
      {"two corners", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, FaceCut::dropped, 0, 0},
      {"one corner three times", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, FaceCut::dropped, 0, 0},
      {"corners on a line", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}}, FaceCut::dropped, 0, 0},
      {"a sliver narrower than a billionth of the model",
       {{0, 0, 0}, {5, 0, 0}, {10, 1e-9, 0}},
       FaceCut::dropped,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cut cut = Cut_Points(c.points);
    EXPECT_EQ(cut.result, c.result);
    EXPECT_EQ(Face_Count(cut.pieces), c.pieces);
    const Real area = Check_Pieces(cut.pieces, {0, 0, 1});
    // An area of 0 in the table skips this check. Faces that were dropped or too large leave no
    // pieces, so Check_Pieces has nothing to test there and returns 0.
    if (c.area > 0) {
      EXPECT_NEAR(area, c.area, 1e-12);
    }
  }
}

TEST(CutFace, AConvexFaceFannedIntoPiecesKeepsItsArea) {
  const Cut cut = Cut_Points(Circle(1000, 5));
  // A thousand triangles around the centre, each with two sides of 5. The result is about 78.5393,
  // while the full circle has 78.5398, so the tolerance tells the two apart.
  const Real polygonArea = 0.5 * 1000 * 25 * std::sin(2 * std::numbers::pi / 1000);
  EXPECT_NEAR(Check_Pieces(cut.pieces, {0, 0, 1}), polygonArea, 1e-9);
}

TEST(CutFace, FirstCornersOnALineAreTurnedToStartAtATrueCorner) {
  const Cut cut = Cut_Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  const auto corners = Face_Corners(cut.pieces, 0);
  // Corners 0, 1 and 2 lie on one side, while 1, 2 and 3 do not. The ring is rotated by one and
  // corner 0 moves to the end: nothing is removed and the order around the face stays.
  EXPECT_EQ(std::vector<std::uint32_t>(corners.begin(), corners.end()),
            (std::vector<std::uint32_t>{1, 2, 3, 4, 0}));
}

TEST(CutFace, AFaceTurnedTheOtherWayKeepsItsOutside) {
  // Clockwise seen from +z: its outside faces -z, and so do its triangles.
  const Cut cut = Cut_Points({{0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(cut.result, FaceCut::clipped);
  // The area would be 3 either way; the normal of -z is what fails if the cutter turns the
  // triangles round.
  EXPECT_NEAR(Check_Pieces(cut.pieces, {0, 0, -1}), 3, 1e-12);
}

TEST(CutFace, AFigureOfEightIsCutWithAFanAtTheEnd) {
  // Its loops turn opposite ways; once the larger is cut off, no ear is left.
  const Cut cut = Cut_Points({{-1, -1, 0},
                              {1, 1, 0},
                              {3, 1, 0},
                              {3, -1, 0},
                              {1, -1, 0},
                              {-1, 1, 0},
                              {-5, 1, 0},
                              {-5, -1, 0}});
  // The loops meet at the origin and cover 9 on the left and 5 on the right, so the face as a
  // whole counts as counter-clockwise. Check_Pieces is not used, since the right loop runs against
  // that sense.
  EXPECT_EQ(cut.result, FaceCut::clippedFan);
  EXPECT_GT(Face_Count(cut.pieces), 0u);
  for (std::size_t f = 0; f < Face_Count(cut.pieces); ++f)
    EXPECT_EQ(Face_Corners(cut.pieces, f).size(), 3u);
}

TEST(CutFace, ABowTieOfNoAreaAsAWholeIsCutInThePlaneOfItsWidestTriangle) {
  // Its two equal loops cancel: no area as a whole, yet each covers some.
  const Cut cut = Cut_Points({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}});
  // A signed area of zero is therefore not enough to drop a face; corners that all lie on a line
  // are dropped.
  EXPECT_EQ(cut.result, FaceCut::clipped);
  EXPECT_EQ(Face_Count(cut.pieces), 2u);
}

TEST(CutFace, TheToleranceFollowsTheModelsSize) {
  // Lifted by 1e-4 of a model of size 10 it is planar; of size 0.1 it is not.
  const std::vector<Vec3> quad = {{0, 0, 0}, {0.02, 0, 0}, {0.02, 0.02, 1e-4}, {0, 0.02, 0}};
  Mesh pieces;
  pieces.points = quad;
  const std::vector<std::uint32_t> face = {0, 1, 2, 3};
  // The lift is 1e-5 of the first size and 1e-3 of the second. Both cuts write into one mesh, so
  // only their outcomes are compared.
  EXPECT_EQ(FaceCutter(pieces.points, 10).Cut(face, pieces), FaceCut::kept);
  EXPECT_EQ(FaceCutter(pieces.points, 0.1).Cut(face, pieces), FaceCut::clipped);
}

}  // namespace
