// PLY, the usual format of scanned meshes: a text header declaring elements
// and their typed properties, then the elements' values in ascii or binary
// (either byte order). The vertex element's x, y, z and the face element's
// vertex_indices (or vertex_index) list are read; every other element and
// property is skipped by its declared type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/binary_bytes.h"
#include "models/limits.h"
#include "models/ply_header.h"
#include "models/readers.h"

namespace {

// The values of a PLY body, binary or ascii, one at a time. A value that
// is not there sets the error with the record it belongs to.
class PlyValues {
 public:
  PlyValues(const PlyHeader& header, const TextCursor& cursor)
      : ascii_(header.format == PlyFormat::ascii),
        order_(header.format == PlyFormat::binaryBigEndian ? ByteOrder::big : ByteOrder::little),
        cursor_(cursor) {}

  std::size_t Bytes_Left() const { return ::Bytes_Left(cursor_); }
  // The line of the value last read (ascii), or 0.
  std::size_t Line() const { return ascii_ ? Message_Line(cursor_) : 0; }
  bool Ascii() const { return ascii_; }

  // An integer property; a binary value is sign-extended by its type.
  bool Integer(PlyType type, std::int64_t& value, std::string& problem) {
    if (ascii_) {
      const std::string_view token = Next_Token_Any_Line(cursor_);
      if (token.empty()) return End(problem);
      const NumberStatus status = Parse_Integer(token, value);
      if (status != NumberStatus::ok) problem = Number_Problem(status, "integer", token);
      return status == NumberStatus::ok;
    }
    std::uint64_t bits = 0;
    if (!Bits(type, bits, problem)) return false;
    const std::size_t size = Ply_Type_Size(type);
    const bool isSigned = type == PlyType::int8 || type == PlyType::int16 || type == PlyType::int32;
    const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
    value = isSigned && (bits & sign) != 0 ? static_cast<std::int64_t>(bits - 2 * sign)
                                           : static_cast<std::int64_t>(bits);
    return true;
  }

  // A coordinate, of any type; a binary real is range-checked on its bits.
  bool Real(PlyType type, double& value, std::string& problem) {
    if (Is_Integer_Type(type)) {
      std::int64_t integer = 0;
      if (!Integer(type, integer, problem)) return false;
      value = static_cast<double>(integer);
      return true;
    }
    if (ascii_) {
      const std::string_view token = Next_Token_Any_Line(cursor_);
      if (token.empty()) return End(problem);
      const NumberStatus status = Parse_Real(token, value);
      if (status != NumberStatus::ok) problem = Real_Problem(status, "coordinate", token);
      return status == NumberStatus::ok;
    }
    std::uint64_t bits = 0;
    if (!Bits(type, bits, problem)) return false;
    const NumberStatus status = type == PlyType::float32
                                    ? Check_Float_Bits(static_cast<std::uint32_t>(bits), value)
                                    : Check_Double_Bits(bits, value);
    if (status == NumberStatus::notFinite) problem = "a coordinate is not finite";
    if (status == NumberStatus::outOfRange)
      problem = "a coordinate is out of range: " + std::string(realRange);
    return status == NumberStatus::ok;
  }

  // count values of the type, unread.
  bool Skip(PlyType type, std::uint64_t count, std::string& problem) {
    if (ascii_) {
      for (std::uint64_t i = 0; i < count; ++i)
        if (Next_Token_Any_Line(cursor_).empty()) return End(problem);
      return true;
    }
    const std::uint64_t size = Ply_Type_Size(type);
    if (count > ::Bytes_Left(cursor_) / size) return End(problem);
    cursor_.at += count * size;
    return true;
  }

  // Whether anything but blanks is left.
  bool More() {
    if (ascii_) return Skip_Empty_Lines(cursor_);
    return cursor_.at != cursor_.end;
  }

 private:
  bool End(std::string& problem) {
    problem = "the file ends";
    return false;
  }

  bool Bits(PlyType type, std::uint64_t& bits, std::string& problem) {
    const std::size_t size = Ply_Type_Size(type);
    if (::Bytes_Left(cursor_) < size) return End(problem);
    bits = Read_Unsigned(cursor_.at, size, order_);
    cursor_.at += size;
    return true;
  }

  bool ascii_;
  ByteOrder order_;
  TextCursor cursor_;
};

// The fewest bytes a record of the element takes: every list empty, and in
// ascii two bytes a value ("0 "; the file's very last value needs no blank
// after it, which Check_Counts allows for).
std::uint64_t Smallest_Record(const PlyElement& element, bool ascii) {
  std::uint64_t bytes = 0;
  for (const PlyProperty& property : element.properties)
    bytes += ascii ? 2 : Ply_Type_Size(property.list ? property.countType : property.type);
  return bytes;
}

// Where the wanted properties are; the rest are skipped.
struct PlyLayout {
  const PlyElement* vertex = nullptr;
  std::size_t axis[3] = {};  // property index of x, y, z
  const PlyElement* face = nullptr;
  std::size_t indices = 0;  // property index of the index list
};

bool Find_Layout(const PlyHeader& header, PlyLayout& layout, ReadError& error) {
  for (const PlyElement& element : header.elements) {
    if (element.name == "vertex") {
      if (layout.vertex != nullptr) return Fail(error, element.line, "a second vertex element");
      layout.vertex = &element;
      for (std::size_t k = 0; k < 3; ++k) {
        const char axisName[2] = {static_cast<char>('x' + k), '\0'};
        std::size_t found = element.properties.size();
        for (std::size_t p = 0; p < element.properties.size(); ++p)
          if (element.properties[p].name == axisName && !element.properties[p].list) found = p;
        if (found == element.properties.size())
          return Fail(error, element.line,
                      "the vertex element has no property " + std::string(axisName));
        layout.axis[k] = found;
      }
    } else if (element.name == "face") {
      if (layout.face != nullptr) return Fail(error, element.line, "a second face element");
      layout.face = &element;
      std::size_t found = element.properties.size();
      for (std::size_t p = 0; p < element.properties.size(); ++p)
        if (element.properties[p].name == "vertex_indices" ||
            element.properties[p].name == "vertex_index")
          found = p;
      if (found == element.properties.size())
        return Fail(error, element.line, "the face element has no vertex_indices list");
      const PlyProperty& list = element.properties[found];
      if (!list.list || !Is_Integer_Type(list.type))
        return Fail(error, element.line,
                    "the face element's " + list.name + " is not a list of an integer type");
      layout.indices = found;
    }
  }
  return true;
}

// Every count against the limits and the bytes left, before anything is
// allocated or read.
bool Check_Counts(const PlyHeader& header, const PlyLayout& layout, std::uint64_t bytesLeft,
                  ReadError& error) {
  // In ascii the file's very last value needs no blank after it.
  const std::uint64_t room = bytesLeft + (header.format == PlyFormat::ascii ? 1 : 0);
  if (layout.vertex->count > Max_Points)
    return Fail(error, layout.vertex->line,
                Over_Limit(layout.vertex->count, "vertices", Max_Points));
  if (layout.face != nullptr && layout.face->count > Max_Faces)
    return Fail(error, layout.face->line, Over_Limit(layout.face->count, "faces", Max_Faces));
  std::uint64_t needed = 0;
  for (const PlyElement& element : header.elements) {
    const std::uint64_t record = Smallest_Record(element, header.format == PlyFormat::ascii);
    // Checked one element at a time, so that the sum cannot overflow.
    if (record != 0 && element.count > (room - needed) / record)
      return Fail(error, element.line,
                  Counted(element.count, Escaped(element.name) + " record",
                          Escaped(element.name) + " records") +
                      (element.count == 1 ? " needs" : " need") + " at least " +
                      std::to_string(record) + (element.count == 1 ? " bytes, " : " bytes each, ") +
                      std::to_string(needed < bytesLeft ? bytesLeft - needed : 0) +
                      (element.count == 1 ? " are left for it" : " are left for them"));
    needed += record * element.count;
  }
  return true;
}

// What a property is to the reader, worked out once an element.
enum class PropertyRole { skipped, x, y, z, indices };

std::vector<PropertyRole> Roles_Of(const PlyElement& element, const PlyLayout& layout) {
  std::vector<PropertyRole> roles(element.properties.size(), PropertyRole::skipped);
  if (&element == layout.vertex) {
    roles[layout.axis[0]] = PropertyRole::x;
    roles[layout.axis[1]] = PropertyRole::y;
    roles[layout.axis[2]] = PropertyRole::z;
  }
  if (&element == layout.face) roles[layout.indices] = PropertyRole::indices;
  return roles;
}

std::size_t Axis_Of(PropertyRole role) {
  return role == PropertyRole::x ? 0 : role == PropertyRole::y ? 1 : 2;
}

// One list: its length checked against the bytes left (and, for the face's
// indices, the corner limit), then its items read as indices or skipped.
bool Read_List(PlyValues& values, const PlyProperty& property, bool indices, std::uint64_t points,
               Mesh& mesh, std::string& problem) {
  std::int64_t length = 0;
  if (!values.Integer(property.countType, length, problem)) return false;
  if (length < 0) {
    problem = "a list of length " + std::to_string(length);
    return false;
  }
  const std::uint64_t itemBytes = values.Ascii() ? 2 : Ply_Type_Size(property.type);
  if (static_cast<std::uint64_t>(length) > (values.Bytes_Left() + 1) / itemBytes) {
    problem = "a list of " + std::to_string(length) + " values, more than the " +
              std::to_string(values.Bytes_Left()) + " bytes left can hold";
    return false;
  }
  if (!indices) return values.Skip(property.type, static_cast<std::uint64_t>(length), problem);
  if (mesh.corners.size() + static_cast<std::uint64_t>(length) > Max_Corners) {
    problem = Over_Limit(mesh.corners.size() + length, "corners", Max_Corners);
    return false;
  }
  for (std::int64_t i = 0; i < length; ++i) {
    std::int64_t index = 0;
    if (!values.Integer(property.type, index, problem)) return false;
    if (index < 0 || static_cast<std::uint64_t>(index) >= points) {
      problem = "vertex index " + std::to_string(index) + " is out of range: " +
                (points == 0 ? std::string("the file has no vertices")
                             : "0 to " + std::to_string(points - 1));
      return false;
    }
    mesh.corners.push_back(static_cast<std::uint32_t>(index));
  }
  mesh.faceEnds.push_back(static_cast<std::uint32_t>(mesh.corners.size()));
  return true;
}

bool Read_Element(PlyValues& values, const PlyElement& element, const PlyLayout& layout, Mesh& mesh,
                  ReadError& error) {
  // Records of no properties take no bytes, whatever their count.
  if (element.properties.empty()) return true;
  const std::vector<PropertyRole> roles = Roles_Of(element, layout);
  const bool isVertex = &element == layout.vertex;
  const std::uint64_t points = layout.vertex->count;
  std::string problem;
  for (std::uint64_t r = 0; r < element.count; ++r) {
    double xyz[3] = {};
    for (std::size_t p = 0; p < element.properties.size(); ++p) {
      const PlyProperty& property = element.properties[p];
      const PropertyRole role = roles[p];
      const bool done =
          property.list
              ? Read_List(values, property, role == PropertyRole::indices, points, mesh, problem)
          : role == PropertyRole::skipped ? values.Skip(property.type, 1, problem)
                                          : values.Real(property.type, xyz[Axis_Of(role)], problem);
      if (!done)
        return Fail(error, values.Line(),
                    Escaped(element.name) + ' ' + std::to_string(r + 1) + " of " +
                        std::to_string(element.count) + ": " + problem);
    }
    if (isVertex) mesh.points.push_back(Vec3{xyz[0], xyz[1], xyz[2]});
  }
  return true;
}

}  // namespace

bool Read_Ply(std::string_view bytes, Mesh& mesh, ReadError& error) {
  TextCursor cursor = Make_Text_Cursor(bytes, false);
  PlyHeader header;
  if (!Read_Ply_Header(cursor, header, error)) return false;
  PlyLayout layout;
  if (!Find_Layout(header, layout, error)) return false;
  if (layout.vertex == nullptr) return Fail(error, 0, "no vertex element");
  if (!Check_Counts(header, layout, Bytes_Left(cursor), error)) return false;
  mesh.points.reserve(layout.vertex->count);
  if (layout.face != nullptr) mesh.faceEnds.reserve(layout.face->count);
  PlyValues values(header, cursor);
  for (const PlyElement& element : header.elements)
    if (!Read_Element(values, element, layout, mesh, error)) return false;
  if (values.More())
    return Fail(error, values.Line(),
                values.Ascii() ? "more values than the header's elements hold"
                               : std::to_string(values.Bytes_Left()) +
                                     " bytes more than the header's elements hold");
  return true;
}
