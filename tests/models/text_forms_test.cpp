// The forms the text formats take in the wild, each a few lines: read with
// the counts given, or refused with the line given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "models/limits.h"
#include "tests/models/read_helpers.h"

namespace {

// Feeds short OFF, OBJ, STL and PLY texts to the model reader and compares the outcome with a
// table row. One test body serves the four suites: it passes the row's bytes and file name to the
// reader with the traps on, then takes one of two paths. A row with a message is compared on that
// message alone; a row whose message is null must read, and its counts of points and faces must
// match. Nothing is shared between rows but two constant texts, so a row can be added or moved
// freely.
struct TextForm {
  const char* what;
  // The reader puts this name at the start of its messages, so a refused row must repeat it in the
  // expected text.
  const char* name;
  // An owning string rather than a literal, because many rows are joined from a header, a shared
  // body and repeated lines.
  std::string bytes;
  std::size_t points;  // and faces, when read
  std::size_t faces;
  const char* message;  // when refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextForm. Without it a failing row would be printed as a dump of its bytes.
void PrintTo(const TextForm& form, std::ostream* out) {
  *out << form.what;
}

class TextFormTest : public testing::TestWithParam<TextForm> {};

TEST_P(TextFormTest, ReadsOrIsRefused) {
  const TextForm& form = GetParam();
  const ReadResult result = Read_Bytes_With_Traps(form.bytes, form.name);
  // The zeros that refused rows carry as counts are only fillers: the test returns before it looks
  // at them. The comparison is of the whole text, so file name, line number, singular or plural
  // and wording are all pinned.
  if (form.message != nullptr) {
    EXPECT_EQ(result.message, form.message);
    return;
  }
  // A fatal check, so that an unexpected refusal prints the reader's own message instead of two
  // misleading count mismatches.
  ASSERT_TRUE(result.read) << result.message;
  EXPECT_EQ(result.mesh.points.size(), form.points);
  EXPECT_EQ(Face_Count(result.mesh), form.faces);
}

const std::string triangle = "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

INSTANTIATE_TEST_SUITE_P(
    Off, TextFormTest,
    testing::Values(
        TextForm{"counts on the header line", "a.off", "OFF 3 1 0\n" + triangle, 3, 1, nullptr},
        TextForm{"counts run on after the header word", "a.off", "OFF3 1 0\n" + triangle, 3, 1,
                 nullptr},
        TextForm{"no edge count", "a.off", "OFF\n3 1\n" + triangle, 3, 1, nullptr},
        TextForm{"comments after values and on lines of their own", "a.off",
                 "OFF # header\n# counts next\n3 1 0 # counts\n0 0 0 # a vertex\n1 0 0\n0 1 "
                 "0\n\n# the face\n3 0 1 2 # a face\n# end\n",
                 3, 1, nullptr},
        TextForm{"normals and texture coordinates after x y z", "a.off",
                 "STNOFF\n3 1 0\n0 0 0 0 0 1 0 0\n1 0 0 0 0 1 1 0\n0 1 0 0 0 1 0 1\n3 0 1 2\n", 3,
                 1, nullptr},
        TextForm{"a face of no corners and faces of one and two", "a.off",
                 "OFF\n3 3 0\n0 0 0\n1 0 0\n0 1 0\n0\n1 0\n2 0 1\n", 3, 3, nullptr},
        TextForm{"vertices not used by any face", "a.off", "OFF\n4 1 0\n5 5 5\n" + triangle, 4, 1,
                 nullptr},
        TextForm{"a '#' inside a number is no comment", "a.off",
                 "OFF\n3 1 0\n0 0 0\n1.#INF 0 0\n0 1 0\n3 0 1 2\n", 0, 0,
                 "a.off:4: expected a coordinate, found \"1.#INF\""},
        TextForm{"more than 3 counts", "a.off", "OFF\n3 1 0 0\n" + triangle, 0, 0,
                 "a.off:2: expected the counts of vertices, faces and edges, found more than 3 "
                 "numbers"},
        TextForm{"a face colour of five numbers", "a.off",
                 "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 1 1 1 1 1\n", 0, 0,
                 "a.off:6: face colour of more than 4 numbers: expected 3 or 4, or one colour-map "
                 "index"},
        TextForm{"fewer vertices than the counts", "a.off",
                 "OFF\n3 1\n0 0 0 # a comment, so that the bytes could hold the rest\n", 0, 0,
                 "a.off:2: file ends after 1 of the 3 vertices the counts line gives"},
        TextForm{"a face line read as the last vertex", "a.off", "OFF\n\n4 1\n" + triangle, 0, 0,
                 "a.off:3: file ends after 0 of the 1 face the counts line gives"},
        TextForm{"a face more than the counts", "a.off", "OFF\n3 1\n" + triangle + "3 2 1 0\n", 0,
                 0, "a.off:7: more than the 1 face the counts line gives"},
        TextForm{"a long token is cut in the message", "a.off",
                 "OFF\n3 1 0\n0 0 0\n" + std::string(100, 'x') + " 0 0\n0 1 0\n3 0 1 2\n", 0, 0,
                 "a.off:4: expected a coordinate, found "
                 "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""}));

INSTANTIATE_TEST_SUITE_P(
    Obj, TextFormTest,
    testing::Values(
        TextForm{"a UTF-8 byte-order mark first", "a.txt",
                 "\xef\xbb\xbfv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 1, nullptr},
        TextForm{"a weight and colours after x y z", "a.obj",
                 "v 0 0 0 1\nv 1 0 0 1 0.5 0.5 0.5\nv 0 1 0\nf 1 2 3\n", 3, 1, nullptr},
        TextForm{"statements continued on the next lines", "a.obj",
                 "v 0 0\\\n 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 \\\n 3 \\\r\n4\ng a \\\nv 9 9 "
                 "9\nf 1 2 3\\\n\n",
                 4, 2, nullptr},
        TextForm{"lines counted after a continued one", "a.obj", "v 0 0 \\\n0\nv x 0 0\n", 0, 0,
                 "a.obj:3: expected a coordinate, found \"x\""},
        TextForm{"statements not read", "a.obj",
                 "mtllib a.mtl\no x\ng y\ns 1\nusemtl z\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 "
                 "1\nvp 0.5\nl 1 2\np 3\nf 1 2 3\n",
                 3, 1, nullptr},
        TextForm{"a face of v//vn with a missing normal", "a.obj",
                 "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1// 2// 3//\n", 0, 0,
                 "a.obj:4: expected a face corner (v, v/vt, v//vn or v/vt/vn), found \"1//\""},
        TextForm{"an index beyond 64 bits", "a.obj",
                 "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999999999999999999\n", 0, 0,
                 "a.obj:4: vertex index \"99999999999999999999\" is out of range: 3 vertices so "
                 "far"}));

INSTANTIATE_TEST_SUITE_P(
    Stl, TextFormTest,
    testing::Values(
        TextForm{
            "the normal is not read", "a.stl",
            "solid a\nfacet normal nan nan nan\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex "
            "0 1 0\nendloop\nendfacet\nendsolid a\n",
            3, 1, nullptr},
        TextForm{"a UTF-8 byte-order mark first", "a.stl",
                 "\xef\xbb\xbfsolid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                 "vertex 0 1 0\nendloop\nendfacet\nendsolid a\n",
                 3, 1, nullptr},
        TextForm{"a facet cut short", "a.stl",
                 "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n", 0, 0,
                 "a.stl:4: expected \"vertex\", found the end of the file"},
        TextForm{"a facet cut short without a line end", "a.stl",
                 "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0", 0, 0,
                 "a.stl:4: expected \"vertex\", found the end of the file"},
        TextForm{"an empty solid", "a.stl", "solid a\nendsolid a\n", 0, 0, "a.stl: no vertices"},
        TextForm{"something after the last solid", "a.stl", "solid a\nendsolid a\nfacet\n", 0, 0,
                 "a.stl:3: expected \"solid\" or the end of the file, found \"facet\""}));

std::string Repeated(std::string_view line, std::uint64_t times) {
  std::string text;
  for (std::uint64_t i = 0; i < times; ++i)
    text += line;
  return text;
}

// The remainder of an ASCII file after its format line, with the end of the header and the data
// included. Extra declarations go in front of it. Those the rows add have a count of 0, so they
// own no records and the data below need no change.
const std::string plyTriangle =
    "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
    "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

// A header is held as records many times larger than its lines: its
// declarations are bounded, so that a file of header lines cannot cost
// gigabytes.
INSTANTIATE_TEST_SUITE_P(
    Ply, TextFormTest,
    testing::Values(
        TextForm{"elements and properties that are not read", "a.ply",
                 "ply\nformat ascii 1.0\n" + Repeated("element a 0\nproperty char b\n", 100) +
                     plyTriangle,
                 3, 1, nullptr},
        TextForm{"no line end after the last value", "a.ply",
                 "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                 "property float z\nend_header\n0 0 0\n1 0 0\n0 1 0",
                 3, 0, nullptr},
        TextForm{"a value short, and empty lines after it", "a.ply",
                 "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                 "property float z\nend_header\n0 0 0\n1 0 0\n0 1   \n\n\n\n",
                 0, 0, "a.ply:13: vertex 3 of 3: the file ends"},
        TextForm{"a binary record the bytes cannot hold", "a.ply",
                 "ply\nformat binary_little_endian 1.0\nelement vertex 1\nproperty float x\n"
                 "property float y\nproperty float z\nend_header\n",
                 0, 0, "a.ply:3: 1 vertex record needs at least 12 bytes, 0 are left for it"},
        TextForm{"more declarations than any writer makes", "a.ply",
                 "ply\nformat ascii 1.0\n" + Repeated("element a 0\n", Max_Ply_Declarations + 1) +
                     plyTriangle,
                 0, 0, "a.ply:10003: more than 10000 elements and properties in the header"}));

}  // namespace
