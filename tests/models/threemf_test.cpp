// 3MF: the written packages read as their OFF form, components and build
// items placed by their transforms, colours, the start part, and every
// refusal (a ZIP bomb among them) with its part and line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/models/read_helpers.h"
#include "tests/support/model_writer.h"

namespace {

// The OFF twin of each stem is the reference. Points and corner lists are compared exactly and in
// order, so a reader that merged, reordered or rounded vertices, or started a triangle at another
// corner, would fail even if the solid looked the same.
TEST(ThreeMfFixtureTest, PackagesReadAsTheSameTrianglesAsOff) {
  for (const std::string stem : {"cube", "l_prism"}) {
    const ReadResult off = Read_With_Traps(Written_Fixture(stem + "_triangles.off"));
    const ReadResult result = Read_With_Traps(Written_Fixture(stem + ".3mf"));
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(result.mesh.points, off.mesh.points) << stem;
    EXPECT_EQ(Faces_Of(result.mesh), Faces_Of(off.mesh)) << stem;
  }
}

// Two components of one object: a quarter turn about z, and twice the size
// moved by 5 along x, as the GLB's two nodes place them.
TEST(ThreeMfFixtureTest, ComponentsPlaceTheirObjects) {
  const ReadResult cube = Read_With_Traps(Written_Fixture("cube_triangles.off"));
  const ReadResult components = Read_With_Traps(Written_Fixture("two_cubes.3mf"));
  const ReadResult nodes = Read_With_Traps(Written_Fixture("two_cubes.glb"));
  ASSERT_TRUE(components.read) << components.message;
  const std::size_t n = cube.mesh.points.size();
  ASSERT_EQ(components.mesh.points.size(), 2 * n);
  // The points of the first component come first, those of the second after them from index n on.
  // The point (1, 1, 1) would be expected as (-1, 1, 1) from the quarter turn and as (7, 2, 2)
  // from the doubling and the move.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = cube.mesh.points[i];
    EXPECT_EQ(components.mesh.points[i], (Vec3{-p.y, p.x, p.z}));
    EXPECT_EQ(components.mesh.points[n + i], (Vec3{2 * p.x + 5, 2 * p.y, 2 * p.z}));
  }
  // The GLB stands in for a hand-written list: its faces already number the second cube's corners
  // after the first's, so a component whose corner indices were not shifted by n shows up here.
  EXPECT_EQ(Faces_Of(components.mesh), Faces_Of(nodes.mesh));
}

// Relationships that name a part the package does not hold.
std::string Missing_Start_Part() {
  // The package does hold a model under the usual name, 3D/3dmodel.model, but its relationships
  // point elsewhere. The refusal expected below therefore shows that the reader does not fall back
  // to the usual part once a start part is named.
  return Zip_Of({Deflated_Entry("_rels/.rels",
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                                "2006/relationships\"><Relationship Target=\"/3D/gone.model\" "
                                "Id=\"r\" Type=\"http://schemas.microsoft.com/3dmanufacturing/"
                                "2013/01/3dmodel\"/></Relationships>"),
                 Deflated_Entry("3D/3dmodel.model", "<model/>")});
}

// The model part of one object, the unit square as two triangles and a
// third point, with the given markup in place of the parts shown.
std::string Part(std::string_view resources, std::string_view object, std::string_view triangles,
                 std::string_view build = "<item objectid=\"1\"/>") {
  return "<?xml version=\"1.0\"?>\n"
         "<model xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\" "
         "xmlns:m=\"http://schemas.microsoft.com/3dmanufacturing/material/2015/02\">\n"
         "<resources>\n" +
         std::string(resources) + "<object id=\"1\" " + std::string(object) +
         ">\n<mesh><vertices>\n<vertex x=\"0\" y=\"0\" z=\"0\"/>\n<vertex x=\"1\" y=\"0\" "
         "z=\"0\"/>\n<vertex x=\"1\" y=\"1\" z=\"0\"/>\n<vertex x=\"0\" y=\"1\" z=\"0\"/>\n"
         "</vertices><triangles>\n" +
         std::string(triangles) + "</triangles></mesh>\n</object>\n</resources>\n<build>" +
         std::string(build) + "</build>\n</model>\n";
}

// Both triangles share the diagonal from corner 0 to corner 2 and run anticlockwise seen from +z.
// The mirroring test relies on this order.
constexpr std::string_view twoTriangles =
    "<triangle v1=\"0\" v2=\"1\" v3=\"2\"/>\n<triangle v1=\"0\" v2=\"2\" v3=\"3\"/>\n";

// The name given here is the prefix of the messages, which is why the refusals are compared with
// "a.3mf: " in front. The arithmetic traps are on during the read.
ReadResult Read_Package(const std::string& bytes) {
  return Read_Bytes_With_Traps(bytes, "a.3mf");
}

TEST(ThreeMfColourTest, AnObjectsMaterialOrATrianglesOwnIsItsColour) {
  const std::string resources =
      "<basematerials id=\"5\"><base name=\"red\" displaycolor=\"#FF0000\"/>"
      "<base name=\"blue\" displaycolor=\"#0000ffcc\"/></basematerials>\n"
      "<m:colorgroup id=\"6\"><m:color color=\"#00FF00\"/></m:colorgroup>\n";
  // The first triangle names nothing and takes the object's group 5, entry 0: red. The second
  // gives only p1=1, so it stays in group 5 and takes entry 1: blue, its lower-case digits read
  // and its alpha cc left out. The third names group 6 itself and gets green.
  const ReadResult result = Read_Package(Package_Of(Part(
      resources, "pid=\"5\" pindex=\"0\"",
      "<triangle v1=\"0\" v2=\"1\" v3=\"2\"/>\n<triangle v1=\"0\" v2=\"2\" v3=\"3\" p1=\"1\"/>\n"
      "<triangle v1=\"1\" v2=\"2\" v3=\"3\" pid=\"6\" p1=\"0\"/>\n")));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(result.mesh.colours,
            (std::vector<std::optional<MeshColour>>{MeshColour{255, 0, 0}, MeshColour{0, 0, 255},
                                                    MeshColour{0, 255, 0}}));
}

TEST(ThreeMfPartTest, TheStartPartIsTheOneTheRelationshipsName) {
  // The same part goes into both packages, so only the packaging differs. In the first it is
  // called 3D/other.model, which a reader looking only for the usual name would miss.
  const std::string part = Part("", "", twoTriangles);
  for (const std::string& package :
       {Package_Of(part, "3D/other.model"), Package_Of(part, "3D/3dmodel.model", false)}) {
    const ReadResult result = Read_Package(package);
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(Face_Count(result.mesh), 2U);
  }
}

// A mirroring item turns the corners round, so the outside stays outside.
TEST(ThreeMfPartTest, AMirroringItemKeepsTheOutside) {
  // The twelve numbers are three rows of the matrix and then the move, so the -1 turns z over and
  // the determinant is negative. The square lies at z = 0 and its points stay put, which leaves
  // the corner order as the visible effect: 0, 1, 2 becomes 0, 2, 1, with the first corner kept
  // and the other two swapped.
  const ReadResult result = Read_Package(Package_Of(
      Part("", "", twoTriangles, "<item objectid=\"1\" transform=\"1 0 0 0 1 0 0 0 -1 0 0 0\"/>")));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(Faces_Of(result.mesh), (std::vector<std::vector<std::uint32_t>>{{0, 2, 1}, {0, 3, 2}}));
}

TEST(ThreeMfPartTest, AnObjectWithoutTrianglesIsDroppedWithAWarning) {
  std::string part = Part("", "", twoTriangles, "<item objectid=\"1\"/><item objectid=\"2\"/>");
  // Object 2 has a vertex but no triangles, and the build asks for it beside object 1. It has to
  // go in before the resources close, since that is where objects are declared.
  part.insert(part.find("</resources>"),
              "<object id=\"2\"><mesh><vertices>"
              "<vertex x=\"9\" y=\"9\" z=\"9\"/></vertices></mesh></object>\n");
  Mesh mesh;
  std::string message;
  std::vector<std::string> warnings;
  // This calls the longer overload directly, as the helper's result has no place for warnings.
  // Dropping an object still counts as a successful read.
  ASSERT_TRUE(Read_Model_Bytes(Package_Of(part), "a.3mf", NoCompanions(), mesh, message, warnings))
      << message;
  // Only the square's four points remain: the dropped object's vertex at (9, 9, 9) must not stay
  // behind as a point no face uses.
  EXPECT_EQ(mesh.points.size(), 4U);
  EXPECT_EQ(warnings,
            std::vector<std::string>{
                "a.3mf: dropped 1 object with no triangles (their extensions are not read)"});
}

// A ZIP whose model part claims little and inflates to much more.
std::string Bomb(std::uint64_t claimed, std::uint64_t inflated) {
  // The entry is made empty and then given its data and its claimed size separately, so the two
  // can contradict each other, which an entry built from its real text would not do.
  ZipFile part = Deflated_Entry("3D/3dmodel.model", "");
  part.data = Deflated_Zeros(inflated);
  part.size = claimed;
  return Zip_Of({part});
}

struct Refusal {
  const char* what;
  std::string package;
  std::string message;  // after "a.3mf: "
};

// GoogleTest finds this by the argument's type and uses it to print the parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.what;
}

class ThreeMfRefusalTest : public testing::TestWithParam<Refusal> {};

// The message is compared whole, so any change of wording in the reader has to be made in the
// table below too.
TEST_P(ThreeMfRefusalTest, IsOneLineNamingThePartAndLine) {
  const ReadResult result = Read_Package(GetParam().package);
  EXPECT_FALSE(result.read);
  EXPECT_EQ(result.message, "a.3mf: " + GetParam().message);
  EXPECT_TRUE(result.mesh.points.empty());
}

// The part itself is sound and only the stored checksum is replaced, so nothing but the CRC check
// can refuse it.
std::string With_Crc(const std::string& part, std::uint32_t crc) {
  ZipFile entry = Deflated_Entry("3D/3dmodel.model", part);
  entry.crc = crc;
  return Zip_Of({entry});
}

INSTANTIATE_TEST_SUITE_P(
    Packages, ThreeMfRefusalTest,
    testing::Values(
        Refusal{"a bomb", Bomb(1024, 1 << 20),
                "ZIP entry \"3D/3dmodel.model\" inflates beyond the 1024 bytes it claims"},
        Refusal{"a claim over the limit", Bomb(std::uint64_t{2} << 30, 1024),
                "ZIP entry \"3D/3dmodel.model\" claims 2147483648 bytes uncompressed, more than "
                "the limit of 1073741824"},
        Refusal{"a bad CRC", With_Crc(Part("", "", twoTriangles), 7),
                "ZIP entry \"3D/3dmodel.model\" fails its CRC-32 check"},
        Refusal{"entities",
                Package_Of("<?xml version=\"1.0\"?>\n<!DOCTYPE model [\n<!ENTITY a \"aaaa\">\n]>\n"
                           "<model>&a;</model>\n"),
                "3D/3dmodel.model:2: a document type declaration (DOCTYPE), refused: 3MF has none"},
        Refusal{
            "broken XML", Package_Of("<?xml version=\"1.0\"?>\n<model>\n<resources>\n</model>\n"),
            "3D/3dmodel.model:4: XML: Opening and ending tag mismatch: resources line 3 and model"},
        Refusal{"an index past the vertices",
                Package_Of(Part("", "", "\n<triangle v1=\"0\" v2=\"1\" v3=\"4\"/>\n")),
                "3D/3dmodel.model:12: <triangle> v3=\"4\" is not below the object's 4 vertices"},
        Refusal{
            "a bad coordinate",
            Package_Of(Part("", "", twoTriangles)
                           .replace(Part("", "", twoTriangles).find("x=\"1\""), 5, "x=\"1e39\"")),
            "3D/3dmodel.model:7: <vertex> x \"1e39\" is out of range: a magnitude of at most "
            "1e38"},
        Refusal{"a cycle",
                Package_Of(Part("", "", twoTriangles, "<item objectid=\"2\"/>")
                               .insert(Part("", "", twoTriangles).find("</resources>"),
                                       "<object id=\"2\"><components>\n<component objectid=\"3\"/>"
                                       "</components></object>\n<object id=\"3\"><components>\n"
                                       "<component objectid=\"2\"/></components></object>\n")),
                "3D/3dmodel.model:18: object 2 is its own component: the components have a cycle"},
        Refusal{"a missing object",
                Package_Of(Part("", "", twoTriangles, "<item objectid=\"9\"/>")),
                "3D/3dmodel.model:16: build <item> names object 9, which the model does not hold"},
        Refusal{"a missing start part", Missing_Start_Part(),
                "_rels/.rels names the model part \"/3D/gone.model\", which the package does not "
                "hold"},
        Refusal{"not a package", Zip_Of({Stored_Entry("readme.txt", "hello")}),
                "a ZIP file without a 3MF model part (3D/3dmodel.model)"},
        Refusal{"a broken ZIP", std::string("PK\3\4 and nothing more"),
                "ZIP file without its end of central directory"}));

}  // namespace
