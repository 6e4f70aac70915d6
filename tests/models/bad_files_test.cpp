// Every bad fixture is refused with exactly one line naming the file (and the
// line, for text formats), and the mesh is left empty.
#include <string>

#include <gtest/gtest.h>

#include "tests/models/read_helpers.h"

namespace {

// Runs one parameterised test over tables of malformed model files, one table for each format plus
// one for bytes of no known format. Each row goes through Text or Binary, which turn a short name
// into a fixture path and keep the rest of the expected message beside it. The test body reads
// that path and joins the two halves again, so the wording, the line number and the quoted input
// are all pinned. A change to a reader's message therefore needs the matching row changed too.
struct BadFile {
  std::string path;
  // Starts with the colon that follows the path: ":7: ..." where a line is to blame, ": ..." where
  // none is named.
  std::string rest;  // the message after the path
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. Without it a failing row would be shown as raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.path;
}

// Rows are numbered by their position in a table, so one inserted in the middle renames the tests
// after it.
class BadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsRefusedWithItsLine) {
  const BadFile& file = GetParam();
  const ReadResult result = Read_With_Traps(file.path);
  EXPECT_FALSE(result.read);
  // Equality, not a substring search: a second line or any trailing text fails the row.
  EXPECT_EQ(result.message, file.path + file.rest);
  EXPECT_TRUE(result.mesh.points.empty());
  EXPECT_EQ(Face_Count(result.mesh), 0U);
  EXPECT_TRUE(result.mesh.corners.empty());
}

// The path built here is both what is opened and the start of the expected message.
BadFile Text(const char* name, const char* rest) {
  return {Text_Fixture(std::string("bad/") + name), rest};
}

// Chosen by the fixture's bytes, not its format: control_bytes.off stands in the OFF table but
// holds the bytes 01 and ff.
BadFile Binary(const char* name, const char* rest) {
  return {Binary_Fixture(std::string("bad/") + name), rest};
}

INSTANTIATE_TEST_SUITE_P(
    Off, BadFileTest,
    testing::Values(
        Text("empty.off", ": empty file"),
        Text("two_coordinates.off", ":7: expected 3 coordinates, found 2"),
        Text("not_a_number.off", ":5: expected a coordinate, found \"zz\""),
        Text("nan.off", ":4: coordinate \"nan\" is not finite"),
        Text("infinity.off", ":6: coordinate \"-inf\" is not finite"),
        Text("huge.off", ":4: coordinate \"1e39\" is out of range: a magnitude of at most 1e38"),
        Binary("control_bytes.off", ":5: expected a coordinate, found \"\\x01\\xff\""),
        Text("billion_faces.off", ":2: 1000000000 faces, more than the limit of 16000000"),
        Text("faces_over_limit.off", ":2: 16000001 faces, more than the limit of 16000000"),
        Text("billion_vertices.off", ":2: 1000000000 vertices, more than the limit of 48000000"),
        Text("faces_beyond_bytes.off",
             ":2: 8 vertices and 5000000 faces need at least 10000047 bytes, 120 are left"),
        Text("corners_beyond_bytes.off",
             ":7: face of 1000000000 corners, more than the 7 bytes left can hold"),
        Text("corners_missing.off", ":7: face of 4 corners: expected 4 indices, found 3"),
        Text("missing_vertices.off", ":2: file ends after 5 of the 6 faces the counts line gives"),
        Text("missing_face.off", ":2: file ends after 6 of the 7 faces the counts line gives"),
        Text("extra_face.off", ":16: more than the 5 faces the counts line gives"),
        Text("index_too_large.off", ":16: vertex index \"8\" is out of range: 0 to 7"),
        Text("negative_index.off", ":15: vertex index \"-7\" is out of range: 0 to 7"),
        Text("index_not_a_number.off", ":15: expected a vertex index, found \"x\""),
        Text("negative_count.off", ":2: vertex count \"-4\" is negative"),
        Text("no_counts.off", ": no counts line"),
        Text("bad_header.off",
             ":1: expected the header word OFF or the counts line, found \"OFX\""),
        Text("four_dimensions.off", ":1: header word 4OFF: vertices of 4 dimensions are not read"),
        Text("n_dimensions.off", ":1: header word nOFF: vertices of n dimensions are not read"),
        Text("appearance.off", ":1: Geomview appearance blocks are not read"),
        Binary("binary.off", ":1: binary OFF is not read"),
        Text("colour_of_two.off",
             ":7: face colour of 2 numbers: expected 3 or 4, or one colour-map index"),
        Text("colour_over_255.off", ":7: colour component \"300\" is out of range: 0 to 255"),
        Text("colour_over_1.off", ":7: colour component \"1.5\" is out of range: 0 to 1")));

INSTANTIATE_TEST_SUITE_P(
    Obj, BadFileTest,
    testing::Values(
        Text("index_zero.obj", ":6: vertex index 0: indices count from 1, or back from -1"),
        Text("index_too_large.obj", ":5: vertex index \"5\" is out of range: 4 vertices so far"),
        Text("negative_too_far.obj", ":5: vertex index \"-5\" is out of range: 4 vertices so far"),
        Text("forward_index.obj", ":3: vertex index \"3\" is out of range: 2 vertices so far"),
        Text("bad_corner.obj",
             ":5: expected a face corner (v, v/vt, v//vn or v/vt/vn), found \"1/1/1/1\""),
        Text("two_coordinates.obj", ":2: expected 3 coordinates, found 2"),
        Text("nan.obj", ":2: coordinate \"NaN\" is not finite"),
        Text("no_vertices.obj", ": no vertices")));

// Binary STL has an 80-byte header, a 4-byte count and 50 bytes a triangle, so 12 triangles need
// 84 + 600 = 684 bytes. The row over the limit expects the complaint about the count, not about
// the size, which fixes the order of those two checks.
INSTANTIATE_TEST_SUITE_P(
    Stl, BadFileTest,
    testing::Values(
        Text("no_endsolid.stl", ":8: file ends inside a solid, before its \"endsolid\""),
        Text("four_vertices.stl", ":7: expected \"endloop\", found \"vertex\""),
        Text("short_vertex.stl", ":5: expected 3 coordinates, found 2"),
        Text("inf_vertex.stl", ":5: coordinate \"inf\" is not finite"),
        Binary("short_binary.stl", ": binary STL needs at least 84 bytes, file has 43"),
        Binary("truncated.stl", ": binary STL of 12 triangles needs 684 bytes, file has 300"),
        Binary("over_limit.stl",
               ": binary STL of 1000000000 triangles, more than the limit of 16000000"),
        Binary("nan.stl", ": triangle 1 has a coordinate that is not finite")));

// Header errors carry a line even in binary files, but errors in binary data name only the record,
// counted from 1. A bad coordinate is quoted in ascii, where there is text to quote. Size checks
// multiply the count by the smallest record: 1000 faces of 7 bytes need 7000, and 108 are left.
INSTANTIATE_TEST_SUITE_P(
    Ply, BadFileTest,
    testing::Values(
        Text("not_ply.ply", ":1: expected \"ply\" on the first line"),
        Text("no_end_header.ply", ":4: file ends before \"end_header\""),
        Text("unknown_format.ply",
             ":2: expected the format ascii, binary_little_endian or binary_big_endian, found "
             "\"binary_middle_endian\""),
        Text("unknown_type.ply",
             ":4: expected a property type (char, uchar, short, ushort, int, uint, float, double), "
             "found \"float3\""),
        Text("no_vertex_element.ply", ": no vertex element"),
        Text("no_z.ply", ":3: the vertex element has no property z"),
        Text("no_indices.ply", ":7: the face element has no vertex_indices list"),
        Text("float_indices.ply",
             ":7: the face element's vertex_indices is not a list of an integer type"),
        Text("index_too_large.ply", ":13: face 1 of 1: vertex index 3 is out of range: 0 to 2"),
        Text("negative_index.ply", ":13: face 1 of 1: vertex index -1 is out of range: 0 to 2"),
        Text("nan.ply", ":11: vertex 2 of 3: coordinate \"nan\" is not finite"),
        Text("truncated.ply", ":13: face 1 of 1: the file ends"),
        Text("extra_values.ply", ":14: more values than the header's elements hold"),
        Text("billion_faces.ply", ":7: 1000000000 faces, more than the limit of 16000000"),
        Text("billion_edges.ply",
             ":9: 1000000000 edge records need at least 2 bytes each, 6 are left for them"),
        Text("list_beyond_bytes.ply",
             ":13: face 1 of 1: a list of 200 values, more than the 7 bytes left can hold"),
        Binary("truncated_le.ply",
               ": face 4 of 4: a list of 2 values, more than the 0 bytes left can hold"),
        Binary("billion_faces_be.ply", ":14: 1000000000 faces, more than the limit of 16000000"),
        Binary("faces_beyond_bytes_le.ply",
               ":14: 1000 face records need at least 7 bytes each, 108 are left for them"),
        Binary("index_too_large_le.ply", ": face 1 of 1: vertex index 4 is out of range: 0 to 3"),
        Binary("nan_be.ply", ": vertex 2 of 3: a coordinate is not finite")));

// The prefix must differ from those of the other tables, as all of them instantiate the same
// suite.
INSTANTIATE_TEST_SUITE_P(AnyFormat, BadFileTest,
                         testing::Values(Binary("random.bin",
                                                ": not an OFF, OBJ, STL, PLY, glTF or 3MF file")));

}  // namespace
