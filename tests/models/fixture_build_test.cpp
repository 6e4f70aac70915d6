// The fixtures read, made ready and built as the programs do: what the store
// holds after building, where each model lies, and what is said about it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/limits.h"
#include "models/load_models.h"
#include "models/placement.h"
#include "tests/models/build_fixture.h"
#include "tests/models/read_helpers.h"

namespace {

// Loads fixture files through the same calls for one or several models, builds them into a scene
// object and compares the store's counts, the placement and the warnings with expected values.
// Each row of the table becomes one test, in which a file is loaded alone, checked for its
// position and size, and only then built. The later tests cover what a single row cannot show: the
// start of each face, several models side by side, and how loading refuses bad input. Those
// refusals are compared word for word, since the message is what the user sees.
struct BuiltFile {
  std::string path;
  std::size_t vertices, edges, polygons;
  std::vector<std::string> warnings;  // after the path and ": "
};

// ModelBuildTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class FixtureBuildTest : public ModelBuildTest, public testing::WithParamInterface<BuiltFile> {};

TEST_P(FixtureBuildTest, BuildsWhatTheTableSays) {
  const BuiltFile& file = GetParam();
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  {
    // The guard lives only as long as this block, so it covers the loading but not the arithmetic
    // of the checks below.
    const FpTrapsOn traps;
    ASSERT_TRUE(Load_Model_Files(std::vector<std::string>{file.path}, models, message, warnings))
        << message;
  }
  std::vector<std::string> expected;
  for (const std::string& warning : file.warnings)
    expected.push_back(file.path + ": " + warning);
  // The whole list is compared, so an unexpected warning or a different order fails just as a
  // missing one does.
  EXPECT_EQ(warnings, expected);
  ASSERT_EQ(models.size(), 1u);

  // Alone in the scene: the box centre at the origin, the farthest point at 10.
  const Model& model = models[0];
  EXPECT_NEAR(std::hypot(model.centre.x, model.centre.y, model.centre.z), 0, 1e-12);
  Real farthest = 0;
  // Distances are taken from the origin, which is valid only because the centre was found to be
  // there.
  for (const Vec3& p : model.pieces.points)
    farthest = std::max(farthest, std::hypot(p.x, p.y, p.z));
  EXPECT_NEAR(farthest, 10, 1e-12);

  const SceneObject& obj = Build(model);
  EXPECT_EQ(Length(obj.vertices), file.vertices);
  EXPECT_EQ(Length(obj.edges), file.edges);
  EXPECT_EQ(Length(obj.polygons), file.polygons);
}

// The exact text, singular included, as it follows the path.
const std::string dropped = "dropped 1 face with fewer than three distinct corners or no area";

// For one closed body, vertices - edges + polygons is 2: the cube gives 8 - 12 + 6, its STL form 8
// - 18 + 12, the L prism 12 - 24 + 14. The two tetrahedra give 4. In collinear_start.off the split
// edge counts three times, as a whole for one face and as two halves for the other, hence 14 edges
// instead of 12.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixtureBuildTest,
    testing::Values(BuiltFile{Text_Fixture("cube.off"), 8, 12, 6, {}},
                    BuiltFile{Text_Fixture("coloured.off"), 8, 12, 6, {}},
                    BuiltFile{Text_Fixture("headerless.off"), 4, 6, 4, {}},
                    BuiltFile{Text_Fixture("cube.obj"), 8, 12, 6, {}},
                    // STL lists every triangle's own corners: equal points become one vertex.
                    BuiltFile{Text_Fixture("cube.stl"), 8, 18, 12, {}},
                    BuiltFile{Text_Fixture("tetra.stl"), 4, 6, 4, {}},
                    BuiltFile{Text_Fixture("cube.ply"), 8, 12, 6, {}},
                    BuiltFile{Text_Fixture("tetra.ply"), 4, 6, 4, {}},
                    BuiltFile{Text_Fixture("index_forms.obj"), 8, 12, 8, {}},  // two tetrahedra
                    BuiltFile{Binary_Fixture("tetra_binary.stl"), 4, 6, 4, {}},
                    BuiltFile{Binary_Fixture("tetra_le.ply"), 4, 6, 4, {}},
                    BuiltFile{Binary_Fixture("tetra_be.ply"), 4, 6, 4, {}},
                    // Each L of six corners becomes four triangles over three diagonals.
                    BuiltFile{Text_Fixture("l_prism.off"), 12, 18 + 2 * 3, 6 + 2 * 4, {}},
                    BuiltFile{Text_Fixture("non_planar_quad.off"), 4, 5, 2, {}},
                    BuiltFile{Text_Fixture("repeated_corner.off"), 8, 12, 6, {dropped}},
                    // The point in the middle of an edge splits it for one face only.
                    BuiltFile{Text_Fixture("collinear_start.off"), 9, 14, 6, {}}),
    [](const testing::TestParamInfo<BuiltFile>& info) {
      // Test names may hold only letters, digits and underscores, and must differ within the
      // suite. Keeping the extension does that: cube.off becomes cube_off and cube.obj becomes
      // cube_obj.
      std::string name = info.param.path.substr(info.param.path.find_last_of('/') + 1);
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST_F(ModelBuildTest, TheFirstCornersOfAFaceSpanItsPlane) {
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Load_Model_Files(std::vector<std::string>{Text_Fixture("collinear_start.off")},
                               models, message, warnings));
  const SceneObject& obj = Build(models[0]);
  for (const Polygon& q : obj.polygons) {
    const Vec3 n = First_Corners_Normal(q);
    const Real cross = std::hypot(n.x, n.y, n.z);
    // Three corners on a line would give a length near 0. The model is scaled to a radius of 10,
    // so a true corner lies far above 1.
    EXPECT_GT(cross, 1.0) << q.count() << " corners";
  }
}

TEST_F(ModelBuildTest, ModelsOfOneSceneArePlacedSideBySide) {
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const std::vector<std::string> files = {Text_Fixture("cube.off"), Text_Fixture("l_prism.off"),
                                          Text_Fixture("tetra.stl")};
  ASSERT_TRUE(Load_Model_Files(files, models, message, warnings)) << message;
  ASSERT_EQ(models.size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    const Model& model = models[static_cast<std::size_t>(i - 1)];
    // The width from -10 to 10 is shared out in equal slots, each model in the middle of its own.
    // Three models stand at -6.67, 0 and 6.67 with a radius of 3.33, so neighbours can touch but
    // not overlap.
    const Real x = -10 + (2 * i - 1) * 10.0 / 3;
    EXPECT_NEAR(model.centre.x, x, 1e-12);
    Real farthest = 0;
    for (const Vec3& p : model.pieces.points)
      farthest = std::max(farthest, std::hypot(p.x - x, p.y, p.z));
    EXPECT_NEAR(farthest, 10.0 / 3, 1e-12);
  }
}

TEST(LoadModels, RefusesMoreThanFiveFilesAndStopsAtTheFirstBadOne) {
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const std::vector<std::string> six(6, Text_Fixture("cube.off"));
  EXPECT_FALSE(Load_Model_Files(six, models, message, warnings));
  EXPECT_EQ(message, "at most 5 model files, 6 given");

  // Two bad files follow a good one: the message must name the first bad one, and the good model
  // must not be handed out.
  const std::vector<std::string> files = {
      Text_Fixture("cube.off"), Text_Fixture("bad/one_place.off"), Text_Fixture("bad/no_area.off")};
  EXPECT_FALSE(Load_Model_Files(files, models, message, warnings));
  EXPECT_EQ(message, Text_Fixture("bad/one_place.off") + ": all points coincide");
  EXPECT_TRUE(models.empty());

  const std::vector<ModelBytes> bytes = {{"cube.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
                                         {"b.off", "OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2\n"}};
  EXPECT_FALSE(Load_Model_Bytes(bytes, models, message, warnings));
  EXPECT_EQ(message, "b.off: all points coincide");
  // The same vectors and message serve again after the failures, and exactly one model must come
  // out. Leaving off the second entry removes the bad file.
  EXPECT_TRUE(Load_Model_Bytes(std::span(bytes).first(1), models, message, warnings)) << message;
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].name, "cube");
}

// The page asks on the sizes alone, before it reads the files, and hears
// what loading them would say.
TEST(LoadModels, SizesAloneRefuseWhatLoadingWould) {
  std::string message;
  const std::vector<ModelSize> five(5, ModelSize{"cube.off", 100});
  EXPECT_TRUE(Check_Model_Sizes(five, message)) << message;
  // The limit itself is still allowed.
  EXPECT_TRUE(Check_Model_Sizes(std::vector<ModelSize>{{"a.off", Max_File_Bytes}}, message));

  const std::vector<ModelSize> six(6, ModelSize{"cube.off", 100});
  EXPECT_FALSE(Check_Model_Sizes(six, message));
  EXPECT_EQ(message, "at most 5 model files, 6 given");

  // The good first file must not hide the second. 3 << 30 does not fit an int, hence the ULL; it
  // is 3221225472.
  const std::vector<ModelSize> large = {{"cube.off", 100}, {"scan\x01.ply", 3ULL << 30}};
  EXPECT_FALSE(Check_Model_Sizes(large, message));
  EXPECT_EQ(message,
            "scan\\x01.ply: file of 3221225472 bytes, more than the limit of 1073741824 bytes (1 "
            "GiB)");
}

}  // namespace
