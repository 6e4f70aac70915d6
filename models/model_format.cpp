#include "models/model_format.h"

#include <cstddef>

#include "models/readers.h"
#include "models/text_cursor.h"

namespace {

// The statements an OBJ file starts with (comments aside).
bool Is_Obj_Statement(std::string_view token) {
  for (const std::string_view statement :
       {"v", "vt", "vn", "vp", "f", "l", "p", "g", "o", "s", "mtllib", "usemtl"})
    if (token == statement) return true;
  return false;
}

ModelFormat By_Extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return ModelFormat::unknown;
  const std::string_view extension = name.substr(dot + 1);
  if (Equals_Ignoring_Case(extension, "off")) return ModelFormat::off;
  if (Equals_Ignoring_Case(extension, "obj")) return ModelFormat::obj;
  if (Equals_Ignoring_Case(extension, "stl")) return ModelFormat::stl;
  if (Equals_Ignoring_Case(extension, "ply")) return ModelFormat::ply;
  if (Equals_Ignoring_Case(extension, "gltf") || Equals_Ignoring_Case(extension, "glb"))
    return ModelFormat::gltf;
  if (Equals_Ignoring_Case(extension, "3mf")) return ModelFormat::threeMf;
  return ModelFormat::unknown;
}

}  // namespace

ModelFormat Guess_Model_Format(std::string_view bytes, std::string_view name) {
  if (bytes.starts_with("ply\n") || bytes.starts_with("ply\r\n")) return ModelFormat::ply;
  if (Is_Glb(bytes)) return ModelFormat::gltf;
  // A ZIP file's first local header: a 3MF package, whose reader looks for
  // its model part.
  if (bytes.starts_with("PK\x03\x04")) return ModelFormat::threeMf;
  // Before any text test: a binary STL header may begin with anything, "solid" too.
  if (Is_Binary_Stl(bytes)) return ModelFormat::stl;
  TextCursor cursor = Make_Text_Cursor(bytes, true);
  if (Skip_Empty_Lines(cursor)) {
    const std::string_view token = Next_Token(cursor);
    if (Is_Off_Header_Word(token) || token == "appearance") return ModelFormat::off;
    if (Equals_Ignoring_Case(token, "solid")) return ModelFormat::stl;
    // A headerless OFF file starts with its counts line.
    if (token[0] >= '0' && token[0] <= '9') return ModelFormat::off;
    if (Is_Obj_Statement(token)) return ModelFormat::obj;
    // No other format starts with a JSON object: a glTF, whose reader checks
    // the asset's version.
    if (token[0] == '{') return ModelFormat::gltf;
  }
  return By_Extension(name);
}
