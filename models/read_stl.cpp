// STL, a list of triangles with their corners written out: binary (an
// 80-byte header, a 32-bit triangle count, 50 bytes a triangle) or ASCII
// ("solid", then "facet normal ... outer loop, vertex x y z three times,
// endloop, endfacet", then "endsolid"). Each triangle gives three points of
// its own; the normals, given again by the corners' order, are ignored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "models/binary_bytes.h"
#include "models/limits.h"
#include "models/readers.h"
#include "models/text_cursor.h"

namespace {

constexpr std::size_t headerBytes = 84;
constexpr std::size_t triangleBytes = 50;

void Add_Triangle(Mesh& mesh, const Vec3 (&corners)[3]) {
  const auto first = static_cast<std::uint32_t>(mesh.points.size());
  for (const Vec3& corner : corners)
    mesh.points.push_back(corner);
  const std::uint32_t face[3] = {first, first + 1, first + 2};
  Add_Face(mesh, face);
}

bool Read_Binary(std::string_view bytes, Mesh& mesh, ReadError& error) {
  if (bytes.size() < headerBytes)
    return Fail(error, 0,
                "binary STL needs at least 84 bytes, file has " + std::to_string(bytes.size()));
  const std::uint64_t count = Read_U32_Little(bytes, 80);
  if (count > Max_Faces)
    return Fail(error, 0, "binary STL of " + Over_Limit(count, "triangles", Max_Faces));
  const std::uint64_t needed = headerBytes + triangleBytes * count;
  if (bytes.size() != needed)
    return Fail(error, 0,
                "binary STL of " + std::to_string(count) + " triangles needs " +
                    std::to_string(needed) + " bytes, file has " + std::to_string(bytes.size()));
  mesh.points.reserve(3 * count);
  mesh.corners.reserve(3 * count);
  mesh.faceEnds.reserve(count);
  for (std::uint64_t t = 0; t < count; ++t) {
    // The normal's 12 bytes first, the attribute's 2 last.
    const std::size_t at = headerBytes + triangleBytes * t + 12;
    Vec3 corners[3];
    for (std::size_t c = 0; c < 3; ++c) {
      double xyz[3] = {};
      for (std::size_t k = 0; k < 3; ++k) {
        const NumberStatus status =
            Check_Float_Bits(Read_U32_Little(bytes, at + 12 * c + 4 * k), xyz[k]);
        if (status != NumberStatus::ok)
          return Fail(error, 0,
                      "triangle " + std::to_string(t + 1) + " has a coordinate that " +
                          (status == NumberStatus::notFinite
                               ? "is not finite"
                               : "is out of range: " + std::string(realRange)));
      }
      corners[c] = Vec3{xyz[0], xyz[1], xyz[2]};
    }
    Add_Triangle(mesh, corners);
  }
  return true;
}

bool Expect_Keyword(TextCursor& cursor, std::string_view keyword, ReadError& error) {
  const std::string_view token = Next_Token_Any_Line(cursor);
  if (Equals_Ignoring_Case(token, keyword)) return true;
  return Fail(error, Message_Line(cursor),
              "expected \"" + std::string(keyword) + "\", found " +
                  (token.empty() ? std::string("the end of the file") : Quoted(token)));
}

bool Read_Facet(TextCursor& cursor, Mesh& mesh, ReadError& error) {
  // The normal is recomputed from the corners by everyone, so it is not read.
  if (!Expect_Keyword(cursor, "normal", error)) return false;
  Next_Line(cursor);
  if (!Expect_Keyword(cursor, "outer", error) || !Expect_Keyword(cursor, "loop", error))
    return false;
  Vec3 corners[3];
  for (Vec3& corner : corners) {
    if (!Expect_Keyword(cursor, "vertex", error) || !Read_Point(cursor, corner, error))
      return false;
  }
  if (!Expect_Keyword(cursor, "endloop", error) || !Expect_Keyword(cursor, "endfacet", error))
    return false;
  if (mesh.faceEnds.size() == Max_Faces)
    return Fail(error, cursor.line,
                "more than the limit of " + std::to_string(Max_Faces) + " triangles");
  Add_Triangle(mesh, corners);
  return true;
}

// One or more solids, one after the other.
bool Read_Ascii(std::string_view text, Mesh& mesh, ReadError& error) {
  TextCursor cursor = Make_Text_Cursor(text, false);
  if (!Expect_Keyword(cursor, "solid", error)) return false;
  Next_Line(cursor);  // the solid's name
  while (true) {
    const std::string_view token = Next_Token_Any_Line(cursor);
    if (Equals_Ignoring_Case(token, "facet")) {
      if (!Read_Facet(cursor, mesh, error)) return false;
    } else if (Equals_Ignoring_Case(token, "endsolid")) {
      Next_Line(cursor);
      const std::string_view next = Next_Token_Any_Line(cursor);
      if (next.empty()) return true;
      if (!Equals_Ignoring_Case(next, "solid"))
        return Fail(error, cursor.line,
                    "expected \"solid\" or the end of the file, found " + Quoted(next));
      Next_Line(cursor);
    } else if (token.empty()) {
      return Fail(error, Message_Line(cursor), "file ends inside a solid, before its \"endsolid\"");
    } else {
      return Fail(error, cursor.line, "expected \"facet\" or \"endsolid\", found " + Quoted(token));
    }
  }
}

// An ASCII file is text; a binary one (of the wrong size, when it comes
// here) has a zero or a control byte in its header or its count almost
// surely, whatever word it starts with.
bool Looks_Like_Text(std::string_view bytes) {
  const std::size_t checked = bytes.size() < headerBytes ? bytes.size() : headerBytes;
  for (std::size_t i = 0; i < checked; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t' && byte != '\v' && byte != '\f')
      return false;
  }
  TextCursor cursor = Make_Text_Cursor(bytes, false);
  return Equals_Ignoring_Case(Next_Token_Any_Line(cursor), "solid");
}

}  // namespace

bool Is_Binary_Stl(std::string_view bytes) {
  return bytes.size() >= headerBytes &&
         bytes.size() == headerBytes + triangleBytes * std::uint64_t{Read_U32_Little(bytes, 80)};
}

bool Read_Stl(std::string_view bytes, Mesh& mesh, ReadError& error) {
  if (!Is_Binary_Stl(bytes) && Looks_Like_Text(bytes)) return Read_Ascii(bytes, mesh, error);
  return Read_Binary(bytes, mesh, error);
}
