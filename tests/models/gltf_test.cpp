// glTF 2.0: the written fixtures read as their OFF form, the node tree's
// transforms, strips and fans, index types, colours, and every refusal with
// its line.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "models/companion_files.h"
#include "models/load_models.h"
#include "tests/models/read_helpers.h"
#include "tests/support/model_writer.h"

namespace {

using nlohmann::json;

// The OFF form is the yardstick: both it and the glTF forms go through the same reading helper.
// Points are compared exactly, with no tolerance, and so is the order of points and faces, so a
// reader that merged or reordered points would fail here.
TEST(GltfFixtureTest, EveryFormReadsAsTheSameTrianglesAsOff) {
  for (const std::string stem : {"cube", "l_prism"}) {
    const ReadResult off = Read_With_Traps(Written_Fixture(stem + "_triangles.off"));
    ASSERT_TRUE(off.read) << off.message;
    for (const std::string form : {".gltf", "_embedded.gltf", ".glb"}) {
      const ReadResult result = Read_With_Traps(Written_Fixture(stem + form));
      ASSERT_TRUE(result.read) << result.message;
      EXPECT_EQ(result.mesh.points, off.mesh.points) << stem + form;
      EXPECT_EQ(Faces_Of(result.mesh), Faces_Of(off.mesh)) << stem + form;
      EXPECT_TRUE(result.mesh.colours.empty());
    }
  }
}

// A quarter turn about z, then a copy scaled by 2 and moved by 5 along x.
TEST(GltfFixtureTest, NodesPlaceTheirInstancesOfOneMesh) {
  const ReadResult cube = Read_With_Traps(Written_Fixture("cube_triangles.off"));
  const ReadResult two = Read_With_Traps(Written_Fixture("two_cubes.glb"));
  ASSERT_TRUE(two.read) << two.message;
  // Each instance brings its own copy of the mesh's points, so those of the second start at n, and
  // its faces after those of the first.
  const std::size_t n = cube.mesh.points.size();
  ASSERT_EQ(two.mesh.points.size(), 2 * n);
  ASSERT_EQ(Face_Count(two.mesh), 2 * Face_Count(cube.mesh));
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = cube.mesh.points[i];
    const Vec3 turned = two.mesh.points[i];
    // The turn takes (x, y) to (-y, x), so (1, 0, 0) goes to (0, 1, 0). The tolerance allows for
    // rounding in the turn; the scaled and moved copy below is compared exactly.
    EXPECT_NEAR(turned.x, -p.y, 1e-12);
    EXPECT_NEAR(turned.y, p.x, 1e-12);
    EXPECT_NEAR(turned.z, p.z, 1e-12);
    EXPECT_EQ(two.mesh.points[n + i], (Vec3{2 * p.x + 5, 2 * p.y, 2 * p.z}));
  }
  // The second copy's corners must be raised by n, or its faces would point into the first copy.
  EXPECT_EQ(Face_Corners(two.mesh, Face_Count(cube.mesh))[0], n + Face_Corners(cube.mesh, 0)[0]);
}

// A glTF of one primitive over points given in a data URI; the test edits
// its JSON.
struct Document {
  // An edit to bin reaches the reader only through Text_Of, which writes it into the JSON again.
  // Offsets and lengths in the buffer views are the editing test's own to keep right.
  json root;
  std::string bin;
};

// The unit square's corners (0,0,0) (1,0,0) (1,1,0) (0,1,0) and a fifth
// point, as the mesh the edits start from: two triangles by index.
Document Square() {
  // The buffer holds 5 points of 12 bytes, 60 in view 0, then 6 indices of 4 bytes, 24 in view 1:
  // 84 in all. Accessor 0 is the positions and accessor 1 the indices; the edits below count on
  // these numbers. No face uses the fifth point, so a test can change it without touching a
  // triangle.
  Mesh mesh;
  mesh.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
  Add_Face(mesh, std::vector<std::uint32_t>{0, 1, 2});
  Add_Face(mesh, std::vector<std::uint32_t>{0, 2, 3});
  const GltfFiles files = Write_Gltf(mesh, "");
  return {json::parse(files.json), files.bin};
}

// The JSON with the buffer as edited, unless an edit gave it another URI.
std::string Text_Of(Document& document) {
  // A reference, so the assignment below changes the document itself. The URI must still be a
  // string here, as get throws on another type.
  json& uri = document.root["buffers"][0]["uri"];
  if (uri.get<std::string>().starts_with("data:"))
    uri = "data:application/octet-stream;base64," + Base64(document.bin);
  // The length follows bin even when an edit replaced the URI, so a refusal is about what the edit
  // changed and not about a length left behind.
  document.root["buffers"][0]["byteLength"] = document.bin.size();
  // An indent of 1 puts members and array elements on lines of their own, and nlohmann::json
  // writes an object's keys in alphabetical order. The multi-line texts that the refusals search
  // for depend on both.
  return document.root.dump(1);
}

// Replaces the indices by these, as unsigned bytes in a buffer view of their own.
void Use_Byte_Indices(Document& document, const std::vector<std::uint8_t>& indices) {
  // Taken before the bytes are appended, so it is where the new view starts: 84 for the unedited
  // square.
  const std::size_t offset = document.bin.size();
  for (const std::uint8_t index : indices)
    document.bin += static_cast<char>(index);
  document.root["bufferViews"].push_back(
      {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", indices.size()}});
  // The primitive goes on naming accessor 1, so replacing that accessor is enough. View 2 is the
  // one just added only if the document had two views before; call this before any other edit that
  // adds a view.
  document.root["accessors"][1] = {
      {"bufferView", 2}, {"componentType", 5121}, {"count", indices.size()}, {"type", "SCALAR"}};
}

// The name given here is the one the messages start with, "t.gltf".
ReadResult Read_Text(const std::string& text) {
  return Read_Bytes_With_Traps(text, "t.gltf");
}

// Byte indices let a row list its corners directly. A triangle's turn decides which side is
// outside, so the corners' order is compared and not just which points they are.
TEST(GltfPrimitiveTest, StripsAndFansTurnAsTheirFirstTriangle) {
  struct Case {
    int mode;
    std::vector<std::uint8_t> indices;
    std::vector<std::vector<std::uint32_t>> faces;
  };
  // Mode 4 takes separate triangles: the seventh index completes none and is dropped. Mode 5 is a
  // strip: its second triangle, 1 3 2 as listed, would turn the other way, so its first two
  // corners are swapped to 3 1 2. Mode 6 is a fan about the first corner, 0.
  for (const Case& c : std::vector<Case>{
           {4, {0, 1, 2, 0, 2, 3, 4}, {{0, 1, 2}, {0, 2, 3}}},
           {5, {0, 1, 3, 2}, {{0, 1, 3}, {3, 1, 2}}},
           {6, {0, 1, 2, 3}, {{0, 1, 2}, {0, 2, 3}}},
       }) {
    Document document = Square();
    Use_Byte_Indices(document, c.indices);
    document.root["meshes"][0]["primitives"][0]["mode"] = c.mode;
    const ReadResult result = Read_Text(Text_Of(document));
    ASSERT_TRUE(result.read) << result.message;
    EXPECT_EQ(Faces_Of(result.mesh), c.faces) << "mode " << c.mode;
  }
}

// Makes the positions sparse: the points at these indices become (5, 0, 0),
// (6, 0, 0)..., indices as unsigned bytes and values in views of their own.
void Make_Sparse(Document& document, const std::vector<std::uint8_t>& indices) {
  // The order in the buffer is indices, padding, values. Each offset is read from the size just
  // before its part is appended.
  const std::size_t indexOffset = document.bin.size();
  for (const std::uint8_t index : indices)
    document.bin += static_cast<char>(index);
  // glTF wants floats at multiples of 4 bytes. With two indices the square's 84 bytes become 86,
  // and two zeros bring the values to 88. The padding belongs to neither view.
  while (document.bin.size() % 4 != 0)
    document.bin += '\0';
  const std::size_t valueOffset = document.bin.size();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // The floats are copied as the machine holds them, while glTF buffers are little-endian, so
    // this helper needs a little-endian machine.
    const float xyz[3] = {5.0F + static_cast<float>(k), 0, 0};
    document.bin.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
  }
  document.root["bufferViews"].push_back(
      {{"buffer", 0}, {"byteOffset", indexOffset}, {"byteLength", indices.size()}});
  document.root["bufferViews"].push_back(
      {{"buffer", 0}, {"byteOffset", valueOffset}, {"byteLength", 12 * indices.size()}});
  // Counted after both views were added, so views - 2 is the indices and views - 1 the values,
  // however many views the document had before.
  const std::size_t views = document.root["bufferViews"].size();
  document.root["accessors"][0]["sparse"] = {
      {"count", indices.size()},
      {"indices", {{"bufferView", views - 2}, {"componentType", 5121}}},
      {"values", {{"bufferView", views - 1}}}};
}

TEST(GltfPrimitiveTest, ASparseAccessorsValuesReplaceThoseAtItsIndices) {
  Document document = Square();
  // Points 1 and 4 are replaced, in the middle and at the end, so a reader that put the values at
  // the start of the list would be caught.
  Make_Sparse(document, {1, 4});
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(result.mesh.points,
            (std::vector<Vec3>{{0, 0, 0}, {5, 0, 0}, {1, 1, 0}, {0, 1, 0}, {6, 0, 0}}));
}

TEST(GltfPrimitiveTest, WithoutIndicesThePointsAreTheCornersInOrder) {
  Document document = Square();
  // The primitive no longer refers to accessor 1, though it stays in the file. The reader must
  // then count corners from the positions: 5 / 3 gives one triangle, and points 3 and 4 are left
  // over.
  document.root["meshes"][0]["primitives"][0].erase("indices");
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  // Five points: one triangle, the fifth point listed but not a corner.
  EXPECT_EQ(Faces_Of(result.mesh), (std::vector<std::vector<std::uint32_t>>{{0, 1, 2}}));
  EXPECT_EQ(result.mesh.points.size(), 5U);
}

TEST(GltfPrimitiveTest, ShortIndicesAndAStrideRead) {
  Document document = Square();
  // Indices 0 1 2 as unsigned shorts, 4 bytes apart.
  const std::size_t offset = document.bin.size();
  // The gaps hold 0xffff, so a reader that ignored the stride would take 65535 as its second
  // index, far past the five points. The length 12 is needed because the bytes start with zeros.
  document.bin += std::string("\0\0\xff\xff\1\0\xff\xff\2\0\xff\xff", 12);
  // The stride is a property of the view, not of the accessor: three elements of 2 bytes, starting
  // at 0, 4 and 8.
  document.root["bufferViews"].push_back(
      {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", 12}, {"byteStride", 4}});
  document.root["accessors"][1] = {
      {"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}};
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(Faces_Of(result.mesh), (std::vector<std::vector<std::uint32_t>>{{0, 1, 2}}));
}

// baseColorFactor is linear light; the faces' colour is sRGB, as the
// adapters' are.
TEST(GltfPrimitiveTest, BaseColorFactorGivesTheFacesColour) {
  Document document = Square();
  // Linear 0.2159 becomes 1.055 * 0.2159^(1/2.4) - 0.055, about 0.502, and times 255 that is 128.
  // Taken as it stands it would give 55. The ends 1 and 0 map to 255 and 0 either way, so green is
  // the channel that tells. The fourth number, 0.5, has no place in the result.
  document.root["materials"] = {
      {{"pbrMetallicRoughness", {{"baseColorFactor", {1.0, 0.2159, 0.0, 0.5}}}}}};
  document.root["meshes"][0]["primitives"][0]["material"] = 0;
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  const std::optional<MeshColour> orange = MeshColour{255, 128, 0};
  // One entry for each triangle, not one for the primitive.
  EXPECT_EQ(result.mesh.colours, (std::vector<std::optional<MeshColour>>{orange, orange}));
}

// A mirroring node turns the corners round, so the outside stays outside.
TEST(GltfPrimitiveTest, AMirroringNodeKeepsTheOutside) {
  Document document = Square();
  // One negative factor gives the transform a negative determinant. The second and third corners
  // then change places, so 0 1 2 becomes 0 2 1. The square lies in z = 0 and its own corners do
  // not move, so the order is what shows the mirroring.
  document.root["nodes"][0]["scale"] = {1, 1, -1};
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(Faces_Of(result.mesh), (std::vector<std::vector<std::uint32_t>>{{0, 2, 1}, {0, 3, 2}}));
}

TEST(GltfPrimitiveTest, WithoutAScenEveryMeshStandsOnceUnmoved) {
  Document document = Square();
  document.root.erase("scene");
  document.root.erase("scenes");
  // The node would put point 1 at (101, 0, 0). Finding it at (1, 0, 0) shows that the mesh was
  // placed without its node.
  document.root["nodes"][0]["translation"] = {100, 0, 0};
  const ReadResult result = Read_Text(Text_Of(document));
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(result.mesh.points[1], (Vec3{1, 0, 0}));
}

TEST(GltfPrimitiveTest, PointsAndLinesAreDroppedWithOneWarning) {
  Document document = Square();
  json& primitives = document.root["meshes"][0]["primitives"];
  // Both copies are made before the modes change, so they start as the triangle primitive with the
  // same accessors. They become one primitive of lines (1) and one of points (0).
  primitives.push_back(primitives[0]);
  primitives.push_back(primitives[0]);
  primitives[1]["mode"] = 1;
  primitives[2]["mode"] = 0;
  Mesh mesh;
  std::string message;
  std::vector<std::string> warnings;
  // Calls the reader directly, as the warnings are what is checked. Dropping primitives is not a
  // failure: the read succeeds with the two triangles of the first.
  ASSERT_TRUE(
      Read_Model_Bytes(Text_Of(document), "t.gltf", NoCompanions(), mesh, message, warnings))
      << message;
  EXPECT_EQ(Face_Count(mesh), 2U);
  EXPECT_EQ(warnings, std::vector<std::string>{"t.gltf: dropped 2 primitives of points or lines"});
}

// The line, from 1, on which the first needle in text ends.
std::string Line_Of(const std::string& text, std::string_view needle) {
  // The needle must occur in the text: a failed find gives npos, and the sum would wrap to a small
  // number. Newlines inside the needle count too, so one ending in "\n  {" gives the line of that
  // brace.
  const std::size_t at = text.find(needle) + needle.size();
  return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// One edit to the square and the message it must cause. The edit is a plain function pointer,
// which a lambda converts to only if it captures nothing. The message is given without the file
// name and line, which the test puts in front.
struct Refusal {
  const char* what;
  void (*edit)(Document&);
  const char* lineOf;  // a text that ends on the line the message names; nullptr: no line
  const char* message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.what;
}

class GltfRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(GltfRefusalTest, IsOneLineNamingTheValue) {
  const Refusal& refusal = GetParam();
  // A fresh document for each row, so no edit carries over to the next.
  Document document = Square();
  refusal.edit(document);
  // The text is kept because the line must be looked up in the very bytes that were read. The edit
  // has to come before it, as Text_Of writes the JSON out.
  const std::string text = Text_Of(document);
  const ReadResult result = Read_Text(text);
  ASSERT_FALSE(result.read);
  // Built as "t.gltf:LINE: message", or "t.gltf: message" where no line is named. The whole
  // message is compared, so a change of wording in the reader must be made here as well.
  std::string expected = "t.gltf";
  if (refusal.lineOf != nullptr) expected.append(":").append(Line_Of(text, refusal.lineOf));
  expected.append(": ").append(refusal.message);
  EXPECT_EQ(result.message, expected);
  // A refused file leaves no points behind, not even those read before the fault was found.
  EXPECT_TRUE(result.mesh.points.empty());
}

// The numbers in the messages come from the square's layout: offset 400 plus 5 points of 12 bytes
// reaches 460 in a view of 60, and view 1 starts at 60, so a length of 4000 reaches 4060 in a
// buffer of 84. If Square changes, these change with it.
INSTANTIATE_TEST_SUITE_P(
    Values, GltfRefusalTest,
    testing::Values(
        Refusal{"no asset", [](Document& d) { d.root.erase("asset"); }, nullptr,
                "not a glTF file: its JSON has no \"asset\" object"},
        Refusal{"version 1", [](Document& d) { d.root["asset"]["version"] = "1.0"; },
                "\"version\": \"1.0\"", "glTF version \"1.0\" is not read, only 2.0"},
        Refusal{"accessor past its view",
                [](Document& d) { d.root["accessors"][0]["byteOffset"] = 400; },
                "\"accessors\": [\n  {",
                "accessor 0 reaches byte 460 of buffer view 0, which has 60"},
        Refusal{"view past its buffer",
                [](Document& d) { d.root["bufferViews"][1]["byteLength"] = 4000; },
                "\"byteOffset\": 0\n  },\n  {",
                "buffer view 1 reaches byte 4060 of buffer 0, which has 84"},
        Refusal{"index past the points",
                [](Document& d) {
                  // The five points are numbered 0 to 4, so 5 is the first number out of range. It
                  // stands at place 2, counted from 0.
                  Use_Byte_Indices(d, {0, 1, 5});
                },
                "\"type\": \"VEC3\"\n  },\n  {",
                "accessor 1: index 2 is 5, not below the 5 positions"},
        Refusal{"a cycle",
                [](Document& d) {
                  // The scene still starts at node 0, which has no children, so the cycle is out
                  // of its reach and is refused all the same.
                  d.root["nodes"] =
                      json::parse(R"([{"mesh": 0}, {"children": [2]}, {"children": [1]}])");
                },
                "\"mesh\": 0\n  },\n  {", "node 1 is its own ancestor: the node tree has a cycle"},
        Refusal{"two parents",
                [](Document& d) {
                  // The message names the line of the second mention of the child, inside node 1,
                  // where the conflict first shows.
                  d.root["nodes"] = json::parse(R"([{"children": [2]}, {"children": [2]},
                                                    {"mesh": 0}])");
                  // Both parents are made roots of the scene, so a walk from it would come to node
                  // 2 twice.
                  d.root["scenes"][0]["nodes"] = {0, 1};
                },
                "\"children\": [\n    2\n   ]\n  },\n  {\n   \"children\": [\n    2",
                "node 2 is a child of both node 0 and node 1"},
        Refusal{"a parent", [](Document& d) { d.root["buffers"][0]["uri"] = "../secret.bin"; },
                "uri", "buffer 0: uri \"../secret.bin\" leaves the model's folder"},
        Refusal{"an absolute path",
                [](Document& d) { d.root["buffers"][0]["uri"] = "/etc/passwd"; }, "uri",
                "buffer 0: uri \"/etc/passwd\" is an absolute path; only files beside the model "
                "are read"},
        Refusal{"a URL",
                [](Document& d) { d.root["buffers"][0]["uri"] = "https://example.com/a.bin"; },
                "uri",
                "buffer 0: uri \"https://example.com/a.bin\" is a URL; only files beside the "
                "model are read"},
        Refusal{"an escaped parent",
                [](Document& d) { d.root["buffers"][0]["uri"] = "a/%2e%2e/%2E%2E/b.bin"; }, "uri",
                "buffer 0: uri \"a/%2e%2e/%2E%2E/b.bin\" leaves the model's folder"},
        Refusal{"a missing file", [](Document& d) { d.root["buffers"][0]["uri"] = "a.bin"; }, "uri",
                "buffer 0: \"a.bin\": not given with the model"},
        Refusal{"sparse indices out of order",
                [](Document& d) {
                  // Both indices are below 5, so it is the order alone that is refused. The first
                  // "indices" in the text is the sparse one, since "accessors" sorts before
                  // "meshes".
                  Make_Sparse(d, {3, 1});
                },
                "\"indices\"",
                "accessor 0: sparse index 1 is 1, not above the one before it and below the 5 "
                "elements"},
        Refusal{"draco",
                [](Document& d) { d.root["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
                "KHR_draco",
                "the file requires the extension \"KHR_draco_mesh_compression\", which is not "
                "read"},
        Refusal{"short positions",
                [](Document& d) { d.root["accessors"][0]["componentType"] = 5123; },
                "\"accessors\": [\n  {",
                "accessor 0 of positions is VEC3 of component type 5123; positions are read as "
                "VEC3 of FLOAT (5126)"},
        Refusal{"a node out of range", [](Document& d) { d.root["scenes"][0]["nodes"] = {7}; },
                "\"nodes\": [\n    7", "scene 0: \"nodes\" names no node of the file's 1"},
        Refusal{"over the face limit",
                [](Document& d) {
                  d.root["nodes"][0]["mesh"] = 0;
                  // 60,000,000 indices make 20,000,000 triangles. View 1 holds just 6 indices, yet
                  // the message is the one about the limit, so the limit must be checked before
                  // the accessor's reach.
                  d.root["accessors"][1]["count"] = 60'000'000;
                },
                "\"nodes\": [\n  {",
                "the scene places 20000000 triangles, more than the limit of 16000000"}));

TEST(GltfRefusalTest, AJsonSyntaxErrorNamesItsLine) {
  // Written out by hand, since a json value cannot hold broken syntax. The stray brace is on the
  // third line, counting from 1.
  const ReadResult result = Read_Text("{\n  \"asset\": {\"version\": \"2.0\"},\n  \"nodes\": [}\n");
  EXPECT_EQ(result.message,
            "t.gltf:3: JSON: syntax error while parsing value - unexpected '}'; expected '[', "
            "'{', or a literal");
}

TEST(GltfRefusalTest, AGlbNamesItsHeaderOrItsJsonChunksLine) {
  Mesh mesh;
  mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  Add_Face(mesh, std::vector<std::uint32_t>{0, 1, 2});
  std::string glb = Write_Glb(mesh);
  // Bytes 8 to 11 of a GLB are its total length, low byte first. GLB chunks are padded to 4 bytes,
  // so the low byte is a multiple of 4 and adding 1 cannot carry into the next.
  glb[8] = static_cast<char>(glb[8] + 1);
  EXPECT_EQ(Read_Bytes_With_Traps(glb, "a.glb").message,
            "a.glb: GLB header gives " + std::to_string(glb.size() + 1) + " bytes, file has " +
                std::to_string(glb.size()));
  // A GLB is binary, so a line number means something only within its JSON chunk. The version
  // stands on that chunk's second line.
  EXPECT_EQ(Read_Bytes_With_Traps(Glb_Of("{\n \"asset\": {\"version\": \"1.0\"}\n}", ""), "a.glb")
                .message,
            "a.glb: JSON chunk, line 2: glTF version \"1.0\" is not read, only 2.0");
}

}  // namespace

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error here, so it would show up as a failed load.
std::string Bytes_Of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The web page's files come together, without folders: a .gltf's buffer is
// found among them and is not a model of its own.
TEST(GltfGivenTogetherTest, AGltfAndItsBinAreOneModel) {
  // The buffer is listed before the .gltf that needs it, so the search has to cover the whole list
  // and not just the files that follow.
  const std::vector<ModelBytes> files = {{"cube.bin", Bytes_Of(Written_Fixture("cube.bin"))},
                                         {"cube.gltf", Bytes_Of(Written_Fixture("cube.gltf"))},
                                         {"l_prism.glb", Bytes_Of(Written_Fixture("l_prism.glb"))}};
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Load_Model_Bytes(files, models, message, warnings)) << message;
  // Three files give two models, in the order of their files.
  ASSERT_EQ(models.size(), 2U);
  EXPECT_EQ(models[0].name, "cube");
  EXPECT_EQ(models[1].name, "l_prism");

  // Without its first entry the list still starts with cube.gltf, but the buffer it names is gone.
  // One model that cannot be read fails the whole call, although l_prism.glb is complete.
  ASSERT_FALSE(Load_Model_Bytes(std::span(files).subspan(1), models, message, warnings));
  EXPECT_EQ(message, "cube.gltf:" + Line_Of(files[1].bytes, "\"uri\"") +
                         ": buffer 0: \"cube.bin\": not given with the model");

  // Six files, but a.bin is a buffer, so five of them are models. The check must accept the set.
  const std::vector<ModelSize> sizes = {{"a.gltf", 10}, {"a.bin", 10}, {"b.glb", 1},
                                        {"c.off", 1},   {"d.off", 1},  {"e.off", 1}};
  EXPECT_TRUE(Check_Model_Sizes(sizes, message)) << message;
}

}  // namespace
