// Side_Test with its tolerance, Clip_Segment, and the screen overlap of two
// outlines for either direction of each.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "hidden/face_tests.h"
#include "tests/support/make_faces.h"

namespace {

struct SideCase {
  const char* name;
  std::vector<Real> values;  // of the corners, against the plane z = 0
  bool onEyeSide;
  bool onFarSide;
};

TEST(SideTest, ToleratesOneHundredthOnEitherSide) {
  // The eye is on the negative side of every face's plane: positive values
  // lie behind the plane, seen from the eye.
  const std::vector<SideCase> cases = {
      {"inThePlane", {0, 0, 0}, true, true},
      {"exactlyAtTheTolerance", {0.01, -0.01, 0}, true, true},
      {"justBeyondOnTheFarSide", {0.0101, 0, 0}, false, true},
      {"justBeyondOnTheEyeSide", {0, -0.0101, 0}, true, false},
      {"whollyBehind", {5, 3, 2}, false, true},
      {"whollyInFront", {-5, -3, -0.02}, true, false},
      {"acrossThePlane", {1, -1, 0}, false, false},
      {"acrossSeenFirstFromTheLastCorner", {0, 0, 3, -3}, false, false},
  };
  const Plane zZero{0, 0, 1, 0};
  for (const SideCase& c : cases) {
    SceneObject obj;
    std::vector<Vec3> corners;
    for (std::size_t i = 0; i < c.values.size(); ++i)
      corners.push_back({static_cast<Real>(i), static_cast<Real>(i * i), c.values[i]});
    const Polygon& p = Add_Face(obj, corners);
    bool onEye = false;
    bool onFar = false;
    Side_Test(zZero, p, onEye, onFar);
    EXPECT_EQ(onEye, c.onEyeSide) << c.name;
    EXPECT_EQ(onFar, c.onFarSide) << c.name;
  }
}

struct Segment {
  Real x1, y1, x2, y2;
  friend bool operator==(const Segment&, const Segment&) = default;
};

struct ClipCase {
  const char* name;
  Segment in;
  bool kept;
  Segment out;
};

TEST(ClipSegmentTest, KeepsThePartOnTheInnerSideOfTheEdge) {
  // The edge from (0, 0) to (0, 10): its inner side is x >= 0.
  const Vec3 r{0, 0, 0};
  const Vec3 s{0, 10, 0};
  const std::vector<ClipCase> cases = {
      {"bothInside", {1, 1, 4, 4}, true, {1, 1, 4, 4}},
      {"bothOnTheLine", {0, 2, 0, 8}, true, {0, 2, 0, 8}},
      {"firstOnTheLineSecondInside", {0, 5, 3, 5}, true, {0, 5, 3, 5}},
      // t = 0: the outside end moves onto the first end.
      {"firstOnTheLineSecondOutside", {0, 2, -5, 8}, true, {0, 2, 0, 2}},
      {"firstOutsideMovesEndOne", {-2, 0, 2, 4}, true, {0, 2, 2, 4}},
      {"secondOutsideMovesEndTwo", {2, 4, -2, 0}, true, {2, 4, 0, 2}},
      // c2 = 0 counts as inside: end one moves all the way onto end two.
      {"firstOutsideSecondOnTheLine", {-4, 0, 0, 6}, true, {0, 6, 0, 6}},
      {"bothOutside", {-1, 0, -3, 5}, false, {-1, 0, -3, 5}},
  };
  for (const ClipCase& c : cases) {
    Segment seg = c.in;
    EXPECT_EQ(Clip_Segment(seg.x1, seg.y1, seg.x2, seg.y2, r, s), c.kept) << c.name;
    EXPECT_EQ(seg, c.out) << c.name;
  }
}

// An outline on the screen (projected x and y), in the order for side 1; side
// 2 takes the same corners in the reverse order, so both describe one face.
using Outline = std::vector<Vec3>;

Outline Box(Real x0, Real y0, Real x1, Real y1) {
  return {{x0, y0, 5}, {x0, y1, 5}, {x1, y1, 5}, {x1, y0, 5}};
}

struct OverlapCase {
  const char* name;
  Outline a;
  Outline b;
  bool overlap;
};

class FacesOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(FacesOverlapTest, SameAnswerForEveryWindingAndEitherOrder) {
  const OverlapCase& c = GetParam();
  for (const std::uint8_t sideA : {1, 2}) {
    for (const std::uint8_t sideB : {1, 2}) {
      SceneObject obj;
      Outline a = c.a;
      Outline b = c.b;
      if (sideA == 2) std::reverse(a.begin(), a.end());
      if (sideB == 2) std::reverse(b.begin(), b.end());
      const Polygon& pa = Add_Face(obj, a);
      const Polygon& pb = Add_Face(obj, b);
      EXPECT_EQ(Faces_Overlap(pa, pb, sideA, sideB), c.overlap)
          << "a side " << int{sideA} << ", b side " << int{sideB};
      EXPECT_EQ(Faces_Overlap(pb, pa, sideB, sideA), c.overlap)
          << "b first; a side " << int{sideA} << ", b side " << int{sideB};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, FacesOverlapTest,
    ::testing::Values(
        OverlapCase{"sameOutline", Box(0, 0, 10, 10), Box(0, 0, 10, 10), true},
        OverlapCase{"sharedEdge", Box(0, 0, 10, 10), Box(10, 0, 20, 10), true},
        OverlapCase{"sharedCorner", Box(0, 0, 10, 10), Box(10, 10, 20, 20), true},
        OverlapCase{"inside", Box(3, 3, 6, 6), Box(0, 0, 10, 10), true},
        OverlapCase{"crossingWithNoCornerInside", Box(4, -5, 6, 15), Box(-5, 4, 15, 6), true},
        OverlapCase{
            "triangleCornerInSquare", {{5, 5, 5}, {8, 20, 5}, {20, 8, 5}}, Box(0, 0, 10, 10), true},
        OverlapCase{"apart", Box(0, 0, 10, 10), Box(20, 0, 30, 10), false},
        // Their extents overlap, the outlines do not.
        OverlapCase{"apartAcrossTheDiagonal",
                    {{0, 0, 5}, {0, 10, 5}, {10, 0, 5}},
                    {{10, 10, 5}, {11, 3, 5}, {3, 11, 5}},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
