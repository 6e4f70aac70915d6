// The header of a PLY file: its format and its elements with their
// properties, each of a declared type, in the file's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/read_error.h"
#include "models/text_cursor.h"

enum class PlyFormat { ascii, binaryLittleEndian, binaryBigEndian };

enum class PlyType { int8, uint8, int16, uint16, int32, uint32, float32, float64 };

struct PlyProperty {
  std::string name;
  bool list = false;
  PlyType countType = PlyType::uint8;  // of a list's length
  PlyType type = PlyType::float32;     // of the value, or of each item of a list
};

struct PlyElement {
  std::string name;
  std::uint64_t count = 0;
  std::size_t line = 0;  // of its "element" line
  std::vector<PlyProperty> properties;
};

struct PlyHeader {
  PlyFormat format = PlyFormat::ascii;
  std::vector<PlyElement> elements;
};

// Bytes of one value in a binary file.
inline std::size_t Ply_Type_Size(PlyType type) {
  switch (type) {
    case PlyType::int8:
    case PlyType::uint8:
      return 1;
    case PlyType::int16:
    case PlyType::uint16:
      return 2;
    case PlyType::int32:
    case PlyType::uint32:
    case PlyType::float32:
      return 4;
    case PlyType::float64:
      break;
  }
  return 8;
}

bool Is_Integer_Type(PlyType type);

// Reads the header from the file's start to its "end_header" line; leaves
// the cursor at the first byte after that line.
bool Read_Ply_Header(TextCursor& cursor, PlyHeader& header, ReadError& error);
