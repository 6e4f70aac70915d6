// Wavefront OBJ, our own small reader of the geometry alone: "v x y z" and
// "f" with corners "v", "v/vt", "v//vn" or "v/vt/vn", indices from 1 or
// negative (counted back from the last vertex so far); a backslash at a
// line's end continues the statement on the next line. Every other statement
// (vt, vn, g, o, s, usemtl, mtllib...) is ignored, and no material file is
// read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "models/limits.h"
#include "models/readers.h"
#include "models/text_cursor.h"

namespace {

bool Read_Vertex(TextCursor& cursor, Mesh& mesh, ReadError& error) {
  if (mesh.points.size() == Max_Points)
    return Fail(error, cursor.line,
                "more than the limit of " + std::to_string(Max_Points) + " vertices");
  Vec3 point;
  if (!Read_Point(cursor, point, error)) return false;
  // A weight or a colour may follow; neither is used.
  mesh.points.push_back(point);
  return true;
}

bool Is_Index(std::string_view text) {
  std::int64_t value = 0;
  return Parse_Integer(text, value) == NumberStatus::ok;
}

// The vertex part of a corner, after checking the corner's whole form.
bool Corner_Vertex(std::string_view corner, std::string_view& vertex) {
  const std::size_t slash = corner.find('/');
  vertex = corner.substr(0, slash);
  if (slash == std::string_view::npos) return true;
  const std::string_view rest = corner.substr(slash + 1);
  const std::size_t second = rest.find('/');
  if (second == std::string_view::npos) return Is_Index(rest);                   // v/vt
  if (second == 0) return Is_Index(rest.substr(1));                              // v//vn
  return Is_Index(rest.substr(0, second)) && Is_Index(rest.substr(second + 1));  // v/vt/vn
}

bool Read_Face(TextCursor& cursor, Mesh& mesh, ReadError& error) {
  if (mesh.faceEnds.size() == Max_Faces)
    return Fail(error, cursor.line,
                "more than the limit of " + std::to_string(Max_Faces) + " faces");
  const auto vertices = static_cast<std::int64_t>(mesh.points.size());
  for (std::string_view corner = Next_Token(cursor); !corner.empty(); corner = Next_Token(cursor)) {
    std::string_view vertex;
    if (!Corner_Vertex(corner, vertex))
      return Fail(error, cursor.line,
                  "expected a face corner (v, v/vt, v//vn or v/vt/vn), found " + Quoted(corner));
    std::int64_t index = 0;
    const NumberStatus status = Parse_Integer(vertex, index);
    if (status != NumberStatus::ok && status != NumberStatus::outOfRange)
      return Fail(error, cursor.line, Number_Problem(status, "vertex index", vertex));
    if (status == NumberStatus::ok && index == 0)
      return Fail(error, cursor.line, "vertex index 0: indices count from 1, or back from -1");
    const std::int64_t resolved = index > 0 ? index - 1 : vertices + index;
    if (status == NumberStatus::outOfRange || resolved < 0 || resolved >= vertices)
      return Fail(error, cursor.line,
                  "vertex index " + Quoted(vertex) +
                      " is out of range: " + std::to_string(vertices) + " vertices so far");
    if (mesh.corners.size() == Max_Corners)
      return Fail(error, cursor.line,
                  "more than the limit of " + std::to_string(Max_Corners) + " corners");
    mesh.corners.push_back(static_cast<std::uint32_t>(resolved));
  }
  mesh.faceEnds.push_back(static_cast<std::uint32_t>(mesh.corners.size()));
  return true;
}

}  // namespace

bool Read_Obj(std::string_view text, Mesh& mesh, ReadError& error) {
  TextCursor cursor = Make_Text_Cursor(text, true, true);
  while (Skip_Empty_Lines(cursor)) {
    const std::string_view statement = Next_Token(cursor);
    if (statement == "v") {
      if (!Read_Vertex(cursor, mesh, error)) return false;
    } else if (statement == "f") {
      if (!Read_Face(cursor, mesh, error)) return false;
    }
    Next_Line(cursor);
  }
  return true;
}
