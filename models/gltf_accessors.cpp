#include "models/gltf_accessors.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "models/binary_bytes.h"
#include "models/limits.h"
#include "models/numbers.h"

namespace {

constexpr std::uint64_t componentByte = 5121;
constexpr std::uint64_t componentShort = 5123;
constexpr std::uint64_t componentInt = 5125;
constexpr std::uint64_t componentFloat = 5126;
constexpr std::uint64_t maxStride = 252;

// An accessor's elements as they lie in their buffer.
struct Elements {
  std::uint64_t count = 0;
  std::uint64_t componentType = 0;
  std::string_view type;        // "SCALAR", "VEC3", ...
  const char* first = nullptr;  // null without a buffer view: every element zero
  std::uint64_t stride = 0;
};

std::uint64_t Component_Bytes(std::uint64_t type) {
  switch (type) {
    case 5120:
    case componentByte:
      return 1;
    case 5122:
    case componentShort:
      return 2;
    case componentInt:
    case componentFloat:
      return 4;
    default:
      return 0;
  }
}

std::uint64_t Components(std::string_view type) {
  constexpr std::array<std::pair<std::string_view, std::uint64_t>, 7> types = {{{"SCALAR", 1},
                                                                                {"VEC2", 2},
                                                                                {"VEC3", 3},
                                                                                {"VEC4", 4},
                                                                                {"MAT2", 4},
                                                                                {"MAT3", 9},
                                                                                {"MAT4", 16}}};
  for (const auto& [name, count] : types)
    if (name == type) return count;
  return 0;
}

int Base64_Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 with its padding optional; false on any other byte.
bool Decode_Base64(std::string_view text, std::string& bytes) {
  while (!text.empty() && text.back() == '=')
    text.remove_suffix(1);
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int value = Base64_Value(c);
    if (value < 0) return false;
    bits = (bits << 6U) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> static_cast<unsigned>(held)) & 0xffU);
    }
  }
  return held < 6;
}

int Hex_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A buffer's URI as a path below the model's folder: percent escapes
// decoded, and refused when it is a URL, an absolute path or climbs out.
bool Relative_Path(std::string_view uri, const std::string& label, const std::string& pointer,
                   std::string& path, GltfProblem& problem) {
  const std::string what = label + ": uri " + Quoted(uri);
  const std::size_t colon = uri.find(':');
  if (colon != std::string_view::npos && uri.find('/') > colon)
    return Refuse(problem, pointer, what + " is a URL; only files beside the model are read");
  path.clear();
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && Hex_Value(uri[i + 1]) >= 0 &&
        Hex_Value(uri[i + 2]) >= 0) {
      path += static_cast<char>(Hex_Value(uri[i + 1]) * 16 + Hex_Value(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  if (path.empty()) return Refuse(problem, pointer, what + " is empty");
  if (path.front() == '/' || path.front() == '\\')
    return Refuse(problem, pointer,
                  what + " is an absolute path; only files beside the model are read");
  if (path.find('\0') != std::string::npos)
    return Refuse(problem, pointer, what + " holds a zero byte");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0)
      return Refuse(problem, pointer, what + " leaves the model's folder");
    start = end + 1;
  }
  return true;
}

// The bytes of buffer index, read once.
bool Buffer_Bytes(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                  std::string_view& bytes, GltfProblem& problem) {
  const std::optional<GltfPlace> place =
      Item(document, "buffers", "buffer", index, referrer, problem);
  if (!place) return false;
  std::uint64_t length = 0;
  if (!Required_Whole(*place, "byteLength", Max_File_Bytes, length, problem)) return false;
  if (document.buffers.size() <= index) document.buffers.resize(Item_Count(document, "buffers"));
  if (document.buffers[index]) {
    bytes = *document.buffers[index];
    return true;
  }
  std::optional<std::string_view> uri;
  if (!String_Member(*place, "uri", uri, problem)) return false;
  std::string data;
  const std::string uriPointer = place->pointer + "/uri";
  if (!uri) {
    if (index != 0 || !document.binaryChunk)
      return Refuse(problem, place->pointer,
                    place->label + " has no \"uri\" and is not a GLB file's binary chunk");
    data = *document.binaryChunk;
  } else if (uri->starts_with("data:")) {
    const std::size_t comma = uri->find(',');
    if (comma == std::string_view::npos || !uri->substr(0, comma).ends_with(";base64"))
      return Refuse(problem, uriPointer,
                    place->label + ": a data URI other than base64 (\"data:...;base64,\")");
    if (!Decode_Base64(uri->substr(comma + 1), data))
      return Refuse(problem, uriPointer, place->label + ": its data URI is not base64");
  } else {
    std::string path;
    if (!Relative_Path(*uri, place->label, uriPointer, path, problem)) return false;
    std::string reason;
    if (!document.companions->Read(path, Max_File_Bytes, data, reason))
      return Refuse(problem, uriPointer, place->label + ": " + Quoted(path) + ": " + reason);
  }
  if (data.size() < length)
    return Refuse(problem, place->pointer,
                  place->label + " has \"byteLength\" " + std::to_string(length) +
                      ", more than the " + std::to_string(data.size()) + " bytes of its data");
  if (document.bufferBytes + length > Max_File_Bytes)
    return Refuse(problem, place->pointer,
                  "buffers of more than " + std::to_string(Max_File_Bytes) + " bytes together");
  document.bufferBytes += length;
  data.resize(length);
  document.buffers[index] = std::move(data);
  bytes = *document.buffers[index];
  return true;
}

// Accessor index itself: its count, kind and offset, not yet its data.
bool Accessor_Header(const GltfDocument& document, std::uint64_t index, const std::string& referrer,
                     Elements& elements, std::optional<std::uint64_t>& view, std::uint64_t& offset,
                     std::uint64_t& elementBytes, GltfProblem& problem) {
  const std::optional<GltfPlace> place =
      Item(document, "accessors", "accessor", index, referrer, problem);
  if (!place) return false;
  if (Member(place->json, "sparse") != nullptr)
    return Refuse(problem, place->pointer + "/sparse",
                  place->label + " is sparse; sparse accessors are not read");
  std::optional<std::string_view> type;
  std::optional<std::uint64_t> givenOffset;
  if (!Required_Whole(*place, "count", Max_Corners, elements.count, problem) ||
      !Required_Whole(*place, "componentType", componentFloat, elements.componentType, problem) ||
      !String_Member(*place, "type", type, problem) ||
      !Whole_Member(*place, "bufferView", UINT32_MAX, view, problem) ||
      !Whole_Member(*place, "byteOffset", Max_File_Bytes, givenOffset, problem))
    return false;
  if (!type) return Refuse(problem, place->pointer, place->label + " has no \"type\"");
  elements.type = *type;
  offset = givenOffset.value_or(0);
  elementBytes = Components(*type) * Component_Bytes(elements.componentType);
  if (elementBytes == 0)
    return Refuse(problem, place->pointer,
                  place->label + " is of type " + Quoted(*type) + " and component type " +
                      std::to_string(elements.componentType) + ", which glTF does not define");
  return true;
}

// Accessor index's elements, checked to lie within its buffer view, and the
// view within its buffer.
bool Accessor_Elements(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                       Elements& elements, GltfProblem& problem) {
  std::optional<std::uint64_t> view;
  std::uint64_t offset = 0;
  std::uint64_t elementBytes = 0;
  if (!Accessor_Header(document, index, referrer, elements, view, offset, elementBytes, problem))
    return false;
  if (!view || elements.count == 0) return true;
  const std::string pointer = "/accessors/" + std::to_string(index);
  const std::string label = "accessor " + std::to_string(index);

  const std::string viewReferrer = pointer + "/bufferView";
  const std::optional<GltfPlace> viewPlace =
      Item(document, "bufferViews", "buffer view", *view, viewReferrer, problem);
  if (!viewPlace) return false;
  std::uint64_t buffer = 0;
  std::uint64_t viewLength = 0;
  std::optional<std::uint64_t> viewOffset;
  std::optional<std::uint64_t> stride;
  if (!Required_Whole(*viewPlace, "buffer", UINT32_MAX, buffer, problem) ||
      !Required_Whole(*viewPlace, "byteLength", Max_File_Bytes, viewLength, problem) ||
      !Whole_Member(*viewPlace, "byteOffset", Max_File_Bytes, viewOffset, problem) ||
      !Whole_Member(*viewPlace, "byteStride", maxStride, stride, problem))
    return false;
  std::string_view bytes;
  if (!Buffer_Bytes(document, buffer, viewPlace->pointer + "/buffer", bytes, problem)) return false;
  const std::uint64_t viewEnd = viewOffset.value_or(0) + viewLength;
  if (viewEnd > bytes.size())
    return Refuse(problem, viewPlace->pointer,
                  viewPlace->label + " reaches byte " + std::to_string(viewEnd) + " of buffer " +
                      std::to_string(buffer) + ", which has " + std::to_string(bytes.size()));
  elements.stride = stride.value_or(elementBytes);
  if (elements.stride < elementBytes)
    return Refuse(problem, viewPlace->pointer + "/byteStride",
                  viewPlace->label + " has \"byteStride\" " + std::to_string(elements.stride) +
                      ", less than the " + std::to_string(elementBytes) + " bytes of " + label +
                      "'s elements");
  const std::uint64_t end = offset + (elements.count - 1) * elements.stride + elementBytes;
  if (end > viewLength)
    return Refuse(problem, pointer,
                  label + " reaches byte " + std::to_string(end) + " of buffer view " +
                      std::to_string(*view) + ", which has " + std::to_string(viewLength));
  elements.first = bytes.data() + viewOffset.value_or(0) + offset;
  return true;
}

std::string Kind_Of(const Elements& elements) {
  return std::string(elements.type) + " of component type " +
         std::to_string(elements.componentType);
}

}  // namespace

std::vector<std::string> Buffer_Files(const GltfDocument& document) {
  std::vector<std::string> paths;
  for (std::uint64_t b = 0; b < Item_Count(document, "buffers"); ++b) {
    GltfProblem problem;
    std::optional<std::string_view> uri;
    const std::optional<GltfPlace> place = Item(document, "buffers", "buffer", b, "", problem);
    std::string path;
    if (place && String_Member(*place, "uri", uri, problem) && uri && !uri->starts_with("data:") &&
        Relative_Path(*uri, place->label, "", path, problem))
      paths.push_back(path);
  }
  return paths;
}

bool Accessor_Count(const GltfDocument& document, std::uint64_t index, const std::string& referrer,
                    std::uint64_t& count, GltfProblem& problem) {
  Elements elements;
  std::optional<std::uint64_t> view;
  std::uint64_t offset = 0;
  std::uint64_t elementBytes = 0;
  if (!Accessor_Header(document, index, referrer, elements, view, offset, elementBytes, problem))
    return false;
  count = elements.count;
  return true;
}

bool Read_Positions(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                    std::vector<Vec3>& points, GltfProblem& problem) {
  Elements elements;
  if (!Accessor_Elements(document, index, referrer, elements, problem)) return false;
  const std::string pointer = "/accessors/" + std::to_string(index);
  if (elements.type != "VEC3" || elements.componentType != componentFloat)
    return Refuse(problem, pointer,
                  "accessor " + std::to_string(index) + " of positions is " + Kind_Of(elements) +
                      "; positions are read as VEC3 of FLOAT (5126)");
  const Json* normalized = Member(document.root["accessors"][index], "normalized");
  if (normalized != nullptr && normalized->is_boolean() && normalized->get<bool>())
    return Refuse(problem, pointer,
                  "accessor " + std::to_string(index) + " of positions is normalized");
  points.reserve(points.size() + elements.count);
  for (std::uint64_t i = 0; i < elements.count; ++i) {
    double xyz[3] = {};
    if (elements.first != nullptr) {
      const char* at = elements.first + i * elements.stride;
      for (std::size_t k = 0; k < 3; ++k) {
        const auto bits =
            static_cast<std::uint32_t>(Read_Unsigned(at + 4 * k, 4, ByteOrder::little));
        const NumberStatus status = Check_Float_Bits(bits, xyz[k]);
        if (status != NumberStatus::ok)
          return Refuse(problem, pointer,
                        "accessor " + std::to_string(index) + ": position " + std::to_string(i) +
                            " has a coordinate that " +
                            (status == NumberStatus::notFinite
                                 ? "is not finite"
                                 : "is out of range: " + std::string(realRange)));
      }
    }
    points.push_back(Vec3{xyz[0], xyz[1], xyz[2]});
  }
  return true;
}

bool Read_Indices(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                  std::vector<std::uint32_t>& indices, GltfProblem& problem) {
  Elements elements;
  if (!Accessor_Elements(document, index, referrer, elements, problem)) return false;
  const std::uint64_t size = Component_Bytes(elements.componentType);
  if (elements.type != "SCALAR" ||
      (elements.componentType != componentByte && elements.componentType != componentShort &&
       elements.componentType != componentInt))
    return Refuse(problem, "/accessors/" + std::to_string(index),
                  "accessor " + std::to_string(index) + " of indices is " + Kind_Of(elements) +
                      "; indices are read as SCALAR of unsigned byte, short or int (5121, 5123, "
                      "5125)");
  indices.assign(elements.count, 0);
  if (elements.first == nullptr) return true;
  for (std::uint64_t i = 0; i < elements.count; ++i)
    indices[i] = static_cast<std::uint32_t>(
        Read_Unsigned(elements.first + i * elements.stride, size, ByteOrder::little));
  return true;
}
