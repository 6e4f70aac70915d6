// Which reader a file goes to: the content decides, the extension only
// where the content does not.
#include <string>

#include <gtest/gtest.h>

#include "models/model_format.h"

namespace {

// One row of the table below: the bytes to judge, the name they are read under and the format
// expected of the two. The bytes are a std::string, not a pointer, so a row can hold zeros; such a
// row must be built with a length, as the "glTF" one is.
struct FormatCase {
  std::string bytes;
  const char* name;
  ModelFormat format;
};

// googletest finds this overload by its argument's namespace and prints the name in place of the
// row's raw bytes. Several rows share the name "a", so the row's number tells them apart.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.name;
}

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, ContentFirstExtensionSecond) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Guess_Model_Format(c.bytes, c.name), c.format);
}

// A binary STL of one triangle whose header starts with the ASCII word.
std::string Binary_Stl_Starting_With_Solid() {
  // The 84 + 50 bytes are the header of 80, the count of 4 and one triangle's record of 50.
  std::string bytes = "solid";
  bytes.resize(80, ' ');
  // The count 1, low byte first. Without the length 4 the string would end at the first zero and
  // hold one byte.
  bytes += std::string("\1\0\0\0", 4);
  bytes.resize(84 + 50, '\0');
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FormatTest,
    testing::Values(FormatCase{"OFF\n3 1 0\n", "a.obj", ModelFormat::off},
                    FormatCase{"# comment\nCNOFF\n", "a", ModelFormat::off},
                    FormatCase{"OFF8 6 12\n", "a", ModelFormat::off},
                    FormatCase{"8 6 12\n", "a.stl", ModelFormat::off},
                    FormatCase{"appearance {}\n", "a", ModelFormat::off},
                    FormatCase{"# comment\nv 1 2 3\n", "a.off", ModelFormat::obj},
                    FormatCase{"mtllib a.mtl\n", "a", ModelFormat::obj},
                    FormatCase{"ply\nformat ascii 1.0\n", "a.off", ModelFormat::ply},
                    FormatCase{"ply\r\nformat ascii 1.0\r\n", "a", ModelFormat::ply},
                    FormatCase{"solid x\nfacet\n", "a.ply", ModelFormat::stl},
                    FormatCase{"SOLID x\n", "a", ModelFormat::stl},
                    FormatCase{Binary_Stl_Starting_With_Solid(), "a.obj", ModelFormat::stl},
                    FormatCase{"# only a comment\n", "a.OBJ", ModelFormat::obj},
                    FormatCase{"# only a comment\n", "dir.off/a", ModelFormat::unknown},
                    FormatCase{"\x01\x02garbage", "a.Stl", ModelFormat::stl},
                    FormatCase{"\x01\x02garbage", "a.ply", ModelFormat::ply},
                    FormatCase{"{\"asset\": {\"version\": \"2.0\"}}", "a.off", ModelFormat::gltf},
                    FormatCase{"\n  {}", "a", ModelFormat::gltf},
                    FormatCase{std::string("glTF\2\0\0\0", 8), "a.stl", ModelFormat::gltf},
                    FormatCase{"\x01\x02garbage", "a.GLB", ModelFormat::gltf},
                    FormatCase{"\x01\x02garbage", "a.gltf", ModelFormat::gltf},
                    FormatCase{"hello", "a.txt", ModelFormat::unknown},
                    FormatCase{"hello", "noextension", ModelFormat::unknown}));

}  // namespace
