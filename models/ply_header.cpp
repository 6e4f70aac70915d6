/*
 * Turns the text at the start of a PLY file into a PlyHeader, line by line. Read_Ply_Header takes
 * the keyword of a line and hands the rest to the function for it, all of them moving the same
 * cursor. A property is added to the element declared last, so the order of the lines carries
 * meaning. The first line that does not fit ends the reading through Fail, and the header may then
 * be partly filled.
 */
#include "models/ply_header.h"

#include <utility>

#include "models/limits.h"

namespace {

struct TypeName {
  std::string_view name;
  PlyType type;
};

// Both the names of the first PLY writers and the sized ones.
constexpr TypeName typeNames[] = {
    {"char", PlyType::int8},      {"int8", PlyType::int8},       {"uchar", PlyType::uint8},
    {"uint8", PlyType::uint8},    {"short", PlyType::int16},     {"int16", PlyType::int16},
    {"ushort", PlyType::uint16},  {"uint16", PlyType::uint16},   {"int", PlyType::int32},
    {"int32", PlyType::int32},    {"uint", PlyType::uint32},     {"uint32", PlyType::uint32},
    {"float", PlyType::float32},  {"float32", PlyType::float32}, {"double", PlyType::float64},
    {"float64", PlyType::float64}};

// The match is exact, case included; type is left untouched when no name fits.
bool Parse_Type(std::string_view token, PlyType& type) {
  for (const TypeName& entry : typeNames)
    if (token == entry.name) {
      type = entry.type;
      return true;
    }
  return false;
}

bool Read_Type(TextCursor& cursor, PlyType& type, ReadError& error) {
  const std::string_view token = Next_Token(cursor);
  if (Parse_Type(token, type)) return true;
  return Fail(error, cursor.line,
              "expected a property type (char, uchar, short, ushort, int, "
              "uint, float, double), found " +
                  Quoted(token));
}

bool Read_Format(TextCursor& cursor, PlyFormat& format, ReadError& error) {
  const std::string_view token = Next_Token(cursor);
  if (token == "ascii")
    format = PlyFormat::ascii;
  else if (token == "binary_little_endian")
    format = PlyFormat::binaryLittleEndian;
  else if (token == "binary_big_endian")
    format = PlyFormat::binaryBigEndian;
  else
    return Fail(error, cursor.line,
                "expected the format ascii, binary_little_endian or binary_big_endian, found " +
                    Quoted(token));
  Next_Token(cursor);  // the version
  return true;
}

bool Read_Element(TextCursor& cursor, PlyHeader& header, ReadError& error) {
  PlyElement element;
  element.line = cursor.line;
  element.name = std::string(Next_Token(cursor));
  if (element.name.empty()) return Fail(error, cursor.line, "element without a name");
  const std::string_view count = Next_Token(cursor);
  std::int64_t value = 0;
  const NumberStatus status = Parse_Integer(count, value);
  // Two failures share this branch: a token that is no usable integer, and one such as -3 that
  // parses well but cannot be a count. With the sign tested here, the cast below keeps the value.
  if (status != NumberStatus::ok || value < 0)
    return Fail(error, cursor.line,
                status == NumberStatus::ok ? "element count " + Quoted(count) + " is negative"
                                           : Number_Problem(status, "element count", count));
  element.count = static_cast<std::uint64_t>(value);
  header.elements.push_back(std::move(element));
  return true;
}

bool Read_Property(TextCursor& cursor, PlyHeader& header, ReadError& error) {
  // This also guards the call of back() below, which is undefined on an empty vector.
  if (header.elements.empty()) return Fail(error, cursor.line, "property before any element");
  PlyProperty property;
  const std::size_t line = cursor.line;
  // A copy looks ahead, so that in "property float x" the word float stays unread in cursor for
  // Read_Type. Only "list" moves cursor on: "property list uchar int vertex_indices" then gives
  // uchar as countType and int as type.
  TextCursor peek = cursor;
  if (Next_Token(peek) == "list") {
    cursor = peek;
    property.list = true;
    if (!Read_Type(cursor, property.countType, error)) return false;
    // Read_Type accepts the float types as well, so they are turned away here: a length has to be
    // a whole number.
    if (!Is_Integer_Type(property.countType))
      return Fail(error, line, "a list's length must be of an integer type");
  }
  if (!Read_Type(cursor, property.type, error)) return false;
  property.name = std::string(Next_Token(cursor));
  if (property.name.empty()) return Fail(error, line, "property without a name");
  header.elements.back().properties.push_back(std::move(property));
  return true;
}

}  // namespace

// Tests for the two float types alone, so a type added to PlyType counts as an integer unless it
// is excluded here.
bool Is_Integer_Type(PlyType type) {
  return type != PlyType::float32 && type != PlyType::float64;
}

bool Read_Ply_Header(TextCursor& cursor, PlyHeader& header, ReadError& error) {
  if (Next_Token(cursor) != "ply" || !At_Line_End(cursor))
    return Fail(error, 1, "expected \"ply\" on the first line");
  Next_Line(cursor);
  // The format line has to be the second one; comments and blank lines are taken only from the
  // loop on.
  if (Next_Token(cursor) != "format") return Fail(error, cursor.line, "expected the format line");
  if (!Read_Format(cursor, header.format, error)) return false;
  Next_Line(cursor);
  std::uint64_t declarations = 0;
  while (true) {
    // An empty keyword passes as a blank line below, so the end of the file has to be told apart
    // from one before the keyword is read.
    if (cursor.at == cursor.end)
      return Fail(error, Message_Line(cursor), "file ends before \"end_header\"");
    const std::string_view keyword = Next_Token(cursor);
    // Elements and properties share one count, raised before the line is stored: exactly
    // Max_Ply_Declarations of them are accepted and the next one fails. Comments do not count.
    if ((keyword == "element" || keyword == "property") && ++declarations > Max_Ply_Declarations)
      return Fail(error, cursor.line,
                  "more than " + std::to_string(Max_Ply_Declarations) +
                      " elements and properties in the header");
    if (keyword == "element") {
      if (!Read_Element(cursor, header, error)) return false;
    } else if (keyword == "property") {
      if (!Read_Property(cursor, header, error)) return false;
    } else if (keyword == "end_header") {
      Next_Line(cursor);
      return true;
    } else if (keyword != "comment" && keyword != "obj_info" && !keyword.empty()) {
      return Fail(error, cursor.line,
                  "expected element, property, comment or end_header, found " + Quoted(keyword));
    }
    Next_Line(cursor);
  }
}
