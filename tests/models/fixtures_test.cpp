// The good fixtures, one table over every format: what each reads into.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/models/read_helpers.h"

namespace {

// Reads well-formed fixtures and checks the resulting meshes at two depths. A parameterised test
// compares only sizes and index ranges for each row of a table, while the tests after it compare
// exact points, faces and colours. Those share two expected solids, a cube and a tetrahedron, so
// that files of different formats are held to the same values. STL results are compared corner by
// corner, because there the triangles share no points.
struct GoodFile {
  std::string path;
  std::size_t points;
  std::size_t faces;
  std::size_t corners;
  bool coloured;
};

class GoodFileTest : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodFileTest, ReadsTheCountsItGives) {
  const GoodFile& file = GetParam();
  const ReadResult result = Read_With_Traps(file.path);
  // Stops here on a refusal, since the counts below would only add noise to the message.
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(result.mesh.points.size(), file.points);
  EXPECT_EQ(Face_Count(result.mesh), file.faces);
  EXPECT_EQ(result.mesh.corners.size(), file.corners);
  // A coloured mesh has one entry for each face, even a face without a colour; otherwise the list
  // stays empty.
  EXPECT_EQ(result.mesh.colours.size(), file.coloured ? file.faces : 0);
  for (const std::uint32_t corner : result.mesh.corners)
    EXPECT_LT(corner, result.mesh.points.size());
}

// The corners are summed over the faces: the cube has 6 * 4 = 24. As STL the same cube is 12
// triangles with 12 * 3 = 36 points, because equal corners are not merged on reading.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoodFileTest,
                         testing::Values(GoodFile{Text_Fixture("cube.off"), 8, 6, 24, false},
                                         GoodFile{Text_Fixture("coloured.off"), 8, 6, 24, true},
                                         GoodFile{Text_Fixture("headerless.off"), 4, 4, 12, false},
                                         GoodFile{Text_Fixture("cube.obj"), 8, 6, 24, false},
                                         GoodFile{Text_Fixture("index_forms.obj"), 8, 8, 24, false},
                                         GoodFile{Text_Fixture("cube.stl"), 36, 12, 36, false},
                                         GoodFile{Text_Fixture("tetra.stl"), 12, 4, 12, false},
                                         GoodFile{Binary_Fixture("tetra_binary.stl"), 12, 4, 12,
                                                  false}));

// The order counts: the faces below index into this list, and the comparison is element by
// element.
const std::vector<Vec3> cubePoints = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
// Each face runs counter-clockwise seen from outside. A reader that reversed a face or began it at
// another corner would fail.
const std::vector<std::vector<std::uint32_t>> cubeFaces = {
    {0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};

// OFF and PLY indices count from 0, OBJ's from 1: all give the same cube.
TEST(CubeTest, OffAndObjGiveTheSamePointsAndFaces) {
  for (const char* name : {"cube.off", "cube.obj", "coloured.off", "cube.ply"}) {
    const ReadResult result = Read_With_Traps(Text_Fixture(name));
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(result.mesh.points, cubePoints) << name;
    EXPECT_EQ(Faces_Of(result.mesh), cubeFaces) << name;
  }
}

TEST(ColourTest, FaceColoursAreIntegersOrRealsAndAlphaIsDropped) {
  const ReadResult result = Read_With_Traps(Text_Fixture("coloured.off"));
  ASSERT_TRUE(result.read) << result.message;
  // Entry i belongs to face i, so the two faces without a colour hold an empty optional instead of
  // being left out. The fourth colour is 0.2, 0.4 and 0.6 of 255.
  const std::vector<std::optional<MeshColour>> expected = {MeshColour{255, 0, 0},
                                                           MeshColour{0, 128, 255},
                                                           MeshColour{255, 128, 0},
                                                           MeshColour{51, 102, 153},
                                                           std::nullopt,
                                                           std::nullopt};
  EXPECT_EQ(result.mesh.colours, expected);
}

// Negative indices count back from the last vertex read so far.
TEST(ObjTest, EveryCornerFormAndNegativeIndicesGiveTheSameTetrahedra) {
  const ReadResult result = Read_With_Traps(Text_Fixture("index_forms.obj"));
  ASSERT_TRUE(result.read) << result.message;
  // The last four faces are the first four with 4 added, a second tetrahedron on points 4 to 7.
  // With 8 vertices read, -4 means point 4 and -1 means point 7.
  const std::vector<std::vector<std::uint32_t>> expected = {
      {0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}, {4, 6, 5}, {4, 5, 7}, {4, 7, 6}, {5, 6, 7}};
  EXPECT_EQ(Faces_Of(result.mesh), expected);
}

// Expected values for the STL, tiny-number and PLY tests alike, so a change here touches all
// three.
const std::vector<Vec3> tetraPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<std::vector<std::uint32_t>> tetraFaces = {
    {0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};

// STL lists every triangle's corners; its points are three a triangle, in
// the file's order, and the triangles those of the tetrahedron.
TEST(StlTest, AsciiAndBinaryGiveTheSameTriangles) {
  for (const std::string& path : {Text_Fixture("tetra.stl"), Binary_Fixture("tetra_binary.stl")}) {
    const ReadResult result = Read_With_Traps(path);
    ASSERT_TRUE(result.read) << result.message;
    // Must hold before the loop, which takes four faces from the mesh for granted.
    ASSERT_EQ(Face_Count(result.mesh), 4U) << path;
    for (std::size_t f = 0; f < 4; ++f) {
      const auto corners = Face_Corners(result.mesh, f);
      ASSERT_EQ(corners.size(), 3U);
      for (std::size_t k = 0; k < 3; ++k) {
        // Face 2 has corners 6, 7 and 8. Its corner 7 must lie at tetraPoints[tetraFaces[2][1]],
        // which is point 3, (0, 0, 1).
        EXPECT_EQ(corners[k], 3 * f + k);
        EXPECT_EQ(result.mesh.points[corners[k]], tetraPoints[tetraFaces[f][k]]) << path;
      }
    }
  }
}

// A magnitude below 1e-38, a writer's rounding noise or a float's denormal,
// is read as 0 rather than refusing the file.
TEST(TinyRealTest, MagnitudesBelowTheRangeAreReadAsZero) {
  // These formats index shared points, so the whole lists can be compared directly.
  for (const std::string& path :
       {Text_Fixture("tiny.off"), Text_Fixture("tiny.obj"), Binary_Fixture("tiny_le.ply")}) {
    const ReadResult result = Read_With_Traps(path);
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(result.mesh.points, tetraPoints) << path;
    EXPECT_EQ(Faces_Of(result.mesh), tetraFaces) << path;
  }
  const ReadResult stl = Read_With_Traps(Binary_Fixture("tiny.stl"));
  ASSERT_TRUE(stl.read) << stl.message;
  // Corner c is corner c % 3 of triangle c / 3: c = 7 gives triangle 2, corner 1.
  for (std::size_t c = 0; c < stl.mesh.corners.size(); ++c)
    EXPECT_EQ(stl.mesh.points[stl.mesh.corners[c]], tetraPoints[tetraFaces[c / 3][c % 3]]);
}

// Ascii with the properties in another order, binary of either byte order
// with float or double coordinates and properties to skip: one tetrahedron.
TEST(PlyTest, EveryEncodingGivesTheSameTetrahedron) {
  // One loop serves all encodings, so the path is added to the comparisons to tell which file
  // differs.
  for (const std::string& path : {Text_Fixture("tetra.ply"), Binary_Fixture("tetra_le.ply"),
                                  Binary_Fixture("tetra_be.ply")}) {
    const ReadResult result = Read_With_Traps(path);
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(result.mesh.points, tetraPoints) << path;
    EXPECT_EQ(Faces_Of(result.mesh), tetraFaces) << path;
  }
}

}  // namespace
