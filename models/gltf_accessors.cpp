/*
 * Reads the accessors of a glTF document into points and indices, refusing data that does not fit
 * where it says it lies. A read runs from accessor to buffer view to buffer: the header gives
 * count and element size, the view is checked against its buffer, and the buffer's bytes are
 * loaded when first needed and kept in the document. Elements and Substitutes then hold bare
 * pointers into those kept bytes, so the document must outlive them and its buffers must stay
 * unchanged meanwhile. Sparse substitutes are applied last, over the elements already read. The
 * first refusal fills problem and passes up as false.
 */
#include "models/gltf_accessors.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "models/binary_bytes.h"
#include "models/limits.h"
#include "models/numbers.h"

namespace {

// Component types by their glTF numbers. The signed 5120 and 5122 have a size in Component_Bytes
// but no name here, as neither positions nor indices are read from them.
constexpr std::uint64_t componentByte = 5121;
constexpr std::uint64_t componentShort = 5123;
constexpr std::uint64_t componentInt = 5125;
// Also the upper limit given when an accessor's componentType is read, being the highest of these
// numbers.
constexpr std::uint64_t componentFloat = 5126;
// The largest byteStride taken from a buffer view. With the count limited by Max_Corners, it
// bounds the product of the two in Locate_In_View.
constexpr std::uint64_t maxStride = 252;

// A sparse accessor's substitutes: count element indices (of their
// component type, tightly packed, strictly increasing) and as many values.
struct Substitutes {
  std::uint64_t count = 0;
  std::uint64_t indexType = 0;
  // Both pointers stay null when count is 0; the loop over the substitutes then never reads them.
  const char* indices = nullptr;
  const char* values = nullptr;
};

// An accessor's elements as they lie in their buffer.
struct Elements {
  std::uint64_t count = 0;
  std::uint64_t componentType = 0;
  // A view and not a copy: the characters it refers to must outlive it.
  std::string_view type;        // "SCALAR", "VEC3", ...
  const char* first = nullptr;  // null without a buffer view: every element zero
  // Bytes from the start of one element to the start of the next. Set together with first, and
  // meaningless while that is null.
  std::uint64_t stride = 0;
  std::optional<Substitutes> sparse;
};

// Zero stands for an unknown type; Accessor_Header relies on it to refuse the accessor.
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

// Numbers in one element, matched by the exact name; zero for an unknown one, which makes the
// element size zero as well.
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

// The six bits a digit stands for, or -1. The padding sign gives -1 too, so one in the middle of
// the text is refused.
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
  // Four digits make three bytes, and two or three digits left over make at most two more: 7
  // digits reserve 1 * 3 + 2 = 5 bytes, and their 42 bits fill just 5.
  bytes.reserve(text.size() / 4 * 3 + 2);
  // The low held bits are the ones not yet written out. Older bits are not cleared: they move up
  // and fall off the top of the unsigned value, and the mask with 0xff hides them until then.
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const int value = Base64_Value(c);
    if (value < 0) return false;
    bits = (bits << 6U) | static_cast<std::uint32_t>(value);
    held += 6;
    // At most 6 bits wait before a digit is added, so one byte per digit is enough. "TWE=" gives
    // 19, 22, 4: after the second digit 12 bits are held, and 1238 >> 4 is 77, 'M'; after the
    // third 10 are held, and the byte is 97, 'a', with 2 bits left.
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> static_cast<unsigned>(held)) & 0xffU);
    }
  }
  // Whole input leaves 0, 2 or 4 bits. Six left means a single digit after the last group of four,
  // which cannot make a byte.
  return held < 6;
}

// The digit's value, or -1, by which Relative_Path tells a percent escape from a plain percent
// sign.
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
    // The length is tested before the two digits are looked at. A percent sign without two hex
    // digits after it stays as it is, so "a%20b" becomes "a b" while "50%" is unchanged.
    if (uri[i] == '%' && i + 2 < uri.size() && Hex_Value(uri[i + 1]) >= 0 &&
        Hex_Value(uri[i + 2]) >= 0) {
      path += static_cast<char>(Hex_Value(uri[i + 1]) * 16 + Hex_Value(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // This and the tests below look at the decoded path. On the raw URI, "%2e%2e%2fx" would not show
  // that it means "../x".
  if (path.empty()) return Refuse(problem, pointer, what + " is empty");
  if (path.front() == '/' || path.front() == '\\')
    return Refuse(problem, pointer,
                  what + " is an absolute path; only files beside the model are read");
  // A C string ends at its first zero byte, so a path passed on as one would name another file
  // than the one checked here.
  if (path.find('\0') != std::string::npos)
    return Refuse(problem, pointer, what + " holds a zero byte");
  std::size_t start = 0;
  // Goes through the parts between slashes of either kind. Whole parts are compared, so "a/../b"
  // is refused at its second part while "a..b" passes. The last part ends at path.size(), which
  // puts start one past it and ends the loop.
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
  // Read before the kept bytes are looked for, as length is needed below to check and cut the
  // data.
  if (!Required_Whole(*place, "byteLength", Max_File_Bytes, length, problem)) return false;
  // Made as long as the list of buffers in one step. Growing it buffer by buffer could move
  // strings already kept, and with them the bytes that Elements points to.
  if (document.buffers.size() <= index) document.buffers.resize(Item_Count(document, "buffers"));
  // A buffer already kept was counted in bufferBytes then and is not counted again.
  if (document.buffers[index]) {
    bytes = *document.buffers[index];
    return true;
  }
  std::optional<std::string_view> uri;
  if (!String_Member(*place, "uri", uri, problem)) return false;
  std::string data;
  const std::string uriPointer = place->pointer + "/uri";
  if (!uri) {
    // A buffer without a URI can only be the first one, and only when the document has a binary
    // chunk.
    if (index != 0 || !document.binaryChunk)
      return Refuse(problem, place->pointer,
                    place->label + " has no \"uri\" and is not a GLB file's binary chunk");
    data = *document.binaryChunk;
  } else if (uri->starts_with("data:")) {
    const std::size_t comma = uri->find(',');
    // The marker must stand directly before the first comma; what follows that comma is the data.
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
  // Too little data is refused, while too much is cut by the resize below: a GLB chunk is padded
  // to a multiple of four, so a buffer of 10 bytes may arrive as 12.
  if (data.size() < length)
    return Refuse(problem, place->pointer,
                  place->label + " has \"byteLength\" " + std::to_string(length) +
                      ", more than the " + std::to_string(data.size()) + " bytes of its data");
  // The limit holds for the buffers loaded so far together, not just for each one. A buffer
  // refused here is neither counted nor kept.
  if (document.bufferBytes + length > Max_File_Bytes)
    return Refuse(problem, place->pointer,
                  "buffers of more than " + std::to_string(Max_File_Bytes) + " bytes together");
  document.bufferBytes += length;
  data.resize(length);
  document.buffers[index] = std::move(data);
  // Taken from the kept string, not from data: data has been moved from and ends with this
  // function.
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
  std::optional<std::string_view> type;
  std::optional<std::uint64_t> givenOffset;
  // The limits keep later sums and products in range: count is at most Max_Corners and the offset
  // at most Max_File_Bytes. The chain stops at the first member that fails, whose problem is the
  // one reported.
  if (!Required_Whole(*place, "count", Max_Corners, elements.count, problem) ||
      !Required_Whole(*place, "componentType", componentFloat, elements.componentType, problem) ||
      !String_Member(*place, "type", type, problem) ||
      !Whole_Member(*place, "bufferView", UINT32_MAX, view, problem) ||
      !Whole_Member(*place, "byteOffset", Max_File_Bytes, givenOffset, problem))
    return false;
  if (!type) return Refuse(problem, place->pointer, place->label + " has no \"type\"");
  elements.type = *type;
  offset = givenOffset.value_or(0);
  // One test covers an unknown type and an unknown component type, as either makes the product
  // zero: VEC3 of 5126 is 3 * 4 = 12 bytes, VEC3 of 5124 is 3 * 0.
  elementBytes = Components(*type) * Component_Bytes(elements.componentType);
  if (elementBytes == 0)
    return Refuse(problem, place->pointer,
                  place->label + " is of type " + Quoted(*type) + " and component type " +
                      std::to_string(elements.componentType) + ", which glTF does not define");
  return true;
}

// Where count elements of elementBytes, from offset in buffer view view
// (named at referrer), lie: checked to lie within the view, and the view
// within its buffer. owner and ownerLabel name what reads them in messages;
// a view with a stride of its own is refused unless strided.
bool Locate_In_View(GltfDocument& document, std::uint64_t view, const std::string& referrer,
                    const std::string& owner, const std::string& ownerLabel, std::uint64_t offset,
                    std::uint64_t count, std::uint64_t elementBytes, bool strided,
                    const char*& first, std::uint64_t& stride, GltfProblem& problem) {
  const std::optional<GltfPlace> viewPlace =
      Item(document, "bufferViews", "buffer view", view, referrer, problem);
  if (!viewPlace) return false;
  std::uint64_t buffer = 0;
  std::uint64_t viewLength = 0;
  std::optional<std::uint64_t> viewOffset;
  std::optional<std::uint64_t> givenStride;
  if (!Required_Whole(*viewPlace, "buffer", UINT32_MAX, buffer, problem) ||
      !Required_Whole(*viewPlace, "byteLength", Max_File_Bytes, viewLength, problem) ||
      !Whole_Member(*viewPlace, "byteOffset", Max_File_Bytes, viewOffset, problem) ||
      !Whole_Member(*viewPlace, "byteStride", maxStride, givenStride, problem))
    return false;
  std::string_view bytes;
  // The step that may read a file or decode a data URI; the bytes are needed now because the view
  // is checked against their real length.
  if (!Buffer_Bytes(document, buffer, viewPlace->pointer + "/buffer", bytes, problem)) return false;
  const std::uint64_t viewEnd = viewOffset.value_or(0) + viewLength;
  if (viewEnd > bytes.size())
    return Refuse(problem, viewPlace->pointer,
                  viewPlace->label + " reaches byte " + std::to_string(viewEnd) + " of buffer " +
                      std::to_string(buffer) + ", which has " + std::to_string(bytes.size()));
  if (givenStride && !strided)
    return Refuse(problem, viewPlace->pointer + "/byteStride",
                  viewPlace->label + " has a \"byteStride\", which " + ownerLabel +
                      "'s tightly packed data may not");
  // Without a stride of its own the view is tightly packed.
  stride = givenStride.value_or(elementBytes);
  // A smaller stride, zero included, would make neighbouring elements overlap.
  if (stride < elementBytes)
    return Refuse(problem, viewPlace->pointer + "/byteStride",
                  viewPlace->label + " has \"byteStride\" " + std::to_string(stride) +
                      ", less than the " + std::to_string(elementBytes) + " bytes of " +
                      ownerLabel + "'s elements");
  // The last element needs its own bytes but no full stride after them: three elements of 12 bytes
  // at stride 16 from offset 4 end at 4 + 2 * 16 + 12 = 48. Count must be at least 1, or count - 1
  // wraps around; both callers return earlier when it is 0.
  const std::uint64_t end = offset + (count - 1) * stride + elementBytes;
  if (end > viewLength)
    return Refuse(problem, owner,
                  ownerLabel + " reaches byte " + std::to_string(end) + " of buffer view " +
                      std::to_string(view) + ", which has " + std::to_string(viewLength));
  // Points into the string kept in document.buffers, and is valid as long as that string is left
  // alone.
  first = bytes.data() + viewOffset.value_or(0) + offset;
  return true;
}

// A sparse accessor's substitutes, located and checked to lie in their
// buffer views; the indices' order and range are checked as they are used.
bool Read_Substitutes(GltfDocument& document, const GltfPlace& accessor, const Json& sparse,
                      const Elements& elements, std::uint64_t elementBytes,
                      Substitutes& substitutes, GltfProblem& problem) {
  const GltfPlace place{sparse, accessor.pointer + "/sparse", accessor.label + "'s \"sparse\""};
  // Limited by the accessor's own count, which must have been read before: strictly increasing
  // indices below that count cannot be more than it.
  if (!Required_Whole(place, "count", elements.count, substitutes.count, problem)) return false;
  const Json* indices = Member(sparse, "indices");
  const Json* values = Member(sparse, "values");
  if (indices == nullptr || !indices->is_object() || values == nullptr || !values->is_object())
    return Refuse(problem, place.pointer,
                  place.label + " has no \"indices\" and \"values\" objects");
  const GltfPlace indexPlace{*indices, place.pointer + "/indices", place.label + " indices"};
  const GltfPlace valuePlace{*values, place.pointer + "/values", place.label + " values"};
  std::uint64_t indexView = 0;
  std::uint64_t valueView = 0;
  std::optional<std::uint64_t> indexOffset;
  std::optional<std::uint64_t> valueOffset;
  if (!Required_Whole(indexPlace, "bufferView", UINT32_MAX, indexView, problem) ||
      !Required_Whole(indexPlace, "componentType", componentInt, substitutes.indexType, problem) ||
      !Whole_Member(indexPlace, "byteOffset", Max_File_Bytes, indexOffset, problem) ||
      !Required_Whole(valuePlace, "bufferView", UINT32_MAX, valueView, problem) ||
      !Whole_Member(valuePlace, "byteOffset", Max_File_Bytes, valueOffset, problem))
    return false;
  // The limit above still lets through signed types and undefined numbers such as 5124, so the
  // three allowed are named.
  if (substitutes.indexType != componentByte && substitutes.indexType != componentShort &&
      substitutes.indexType != componentInt)
    return Refuse(problem, indexPlace.pointer + "/componentType",
                  indexPlace.label + " are not of unsigned byte, short or int (5121, 5123, 5125)");
  // Returns before Locate_In_View, which needs at least one element.
  if (substitutes.count == 0) return true;
  // Filled by both calls but not used: with strided false it equals the element size, and
  // Each_Substitute steps by that size itself.
  std::uint64_t stride = 0;
  return Locate_In_View(document, indexView, indexPlace.pointer + "/bufferView", indexPlace.pointer,
                        indexPlace.label, indexOffset.value_or(0), substitutes.count,
                        Component_Bytes(substitutes.indexType), false, substitutes.indices, stride,
                        problem) &&
         Locate_In_View(document, valueView, valuePlace.pointer + "/bufferView", valuePlace.pointer,
                        valuePlace.label, valueOffset.value_or(0), substitutes.count, elementBytes,
                        false, substitutes.values, stride, problem);
}

// Accessor index's elements, checked to lie within its buffer view, and the
// view within its buffer; and its substitutes, when it is sparse.
bool Accessor_Elements(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                       Elements& elements, GltfProblem& problem) {
  std::optional<std::uint64_t> view;
  std::uint64_t offset = 0;
  std::uint64_t elementBytes = 0;
  if (!Accessor_Header(document, index, referrer, elements, view, offset, elementBytes, problem))
    return false;
  const std::optional<GltfPlace> place =
      Item(document, "accessors", "accessor", index, referrer, problem);
  if (!place) return false;
  // Looked at before the test for a buffer view, since a sparse accessor may have none: its
  // elements are then zero except for the substitutes.
  if (const Json* sparse = Member(place->json, "sparse"); sparse != nullptr) {
    Substitutes substitutes;
    if (!Read_Substitutes(document, *place, *sparse, elements, elementBytes, substitutes, problem))
      return false;
    elements.sparse = substitutes;
  }
  // Leaves first null, which the readers take as all zeros.
  if (!view || elements.count == 0) return true;
  return Locate_In_View(document, *view, place->pointer + "/bufferView", place->pointer,
                        place->label, offset, elements.count, elementBytes, true, elements.first,
                        elements.stride, problem);
}

// Calls substitute(element, at) for each of a sparse accessor's
// substitutes, at its value; refuses indices out of order or range.
template <typename Substitute>
bool Each_Substitute(const Elements& elements, std::uint64_t index, std::uint64_t elementBytes,
                     Substitute substitute, GltfProblem& problem) {
  if (!elements.sparse) return true;
  const Substitutes& sparse = *elements.sparse;
  const std::uint64_t size = Component_Bytes(sparse.indexType);
  std::uint64_t previous = 0;
  for (std::uint64_t k = 0; k < sparse.count; ++k) {
    const std::uint64_t element = Read_Unsigned(sparse.indices + k * size, size, ByteOrder::little);
    // The first index has none before it, so 0 is allowed there. With 5 elements, the indices 1,
    // 3, 3 are refused at the third. The strict order also means that no element is substituted
    // twice.
    if (element >= elements.count || (k > 0 && element <= previous))
      return Refuse(problem, "/accessors/" + std::to_string(index) + "/sparse/indices",
                    "accessor " + std::to_string(index) + ": sparse index " + std::to_string(k) +
                        " is " + std::to_string(element) +
                        ", not above the one before it and below the " +
                        std::to_string(elements.count) + " elements");
    previous = element;
    // The callback has already set problem when it returns false.
    if (!substitute(element, sparse.values + k * elementBytes)) return false;
  }
  return true;
}

std::string Kind_Of(const Elements& elements) {
  return std::string(elements.type) + " of component type " +
         std::to_string(elements.componentType);
}

}  // namespace

// The decoded paths of the buffers kept in files of their own, found without loading any. Buffers
// with a data URI or no URI are skipped, and so is one whose URI is refused: the problem is
// dropped here, and Buffer_Bytes reports it when that buffer is read. A path that two buffers
// share is listed twice.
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

// Takes the count from the header alone and loads no buffer, so success does not yet mean that the
// elements can be read.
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

// Appends to points, so that several accessors can be gathered in one list. When a position is
// refused midway, those appended before it stay in points.
bool Read_Positions(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                    std::vector<Vec3>& points, GltfProblem& problem) {
  Elements elements;
  if (!Accessor_Elements(document, index, referrer, elements, problem)) return false;
  const std::string pointer = "/accessors/" + std::to_string(index);
  if (elements.type != "VEC3" || elements.componentType != componentFloat)
    return Refuse(problem, pointer,
                  "accessor " + std::to_string(index) + " of positions is " + Kind_Of(elements) +
                      "; positions are read as VEC3 of FLOAT (5126)");
  // The lookup can go straight to the element, as Accessor_Elements has already found it.
  const Json* normalized = Member(document.root["accessors"][index], "normalized");
  if (normalized != nullptr && normalized->is_boolean() && normalized->get<bool>())
    return Refuse(problem, pointer,
                  "accessor " + std::to_string(index) + " of positions is normalized");
  // Three floats at at, each checked, as the position of element i.
  const auto point_at = [&](const char* at, std::uint64_t i, Vec3& point) {
    double xyz[3] = {};
    for (std::size_t k = 0; k < 3; ++k) {
      // The four bytes are put together as little-endian, as glTF stores them, whatever the order
      // of the machine, and need not be aligned.
      const auto bits = static_cast<std::uint32_t>(Read_Unsigned(at + 4 * k, 4, ByteOrder::little));
      const NumberStatus status = Check_Float_Bits(bits, xyz[k]);
      if (status != NumberStatus::ok)
        return Refuse(
            problem, pointer,
            "accessor " + std::to_string(index) + ": position " + std::to_string(i) +
                " has a coordinate that " +
                (status == NumberStatus::notFinite ? "is not finite"
                                                   : "is out of range: " + std::string(realRange)));
    }
    point = Vec3{xyz[0], xyz[1], xyz[2]};
    return true;
  };
  // Where this accessor's positions begin. Substitutes count from there: with 100 points already
  // present, sparse index 2 replaces points[102].
  const std::size_t start = points.size();
  points.reserve(start + elements.count);
  for (std::uint64_t i = 0; i < elements.count; ++i) {
    Vec3 point;
    // Without a buffer view the point keeps its default of zero.
    if (elements.first != nullptr && !point_at(elements.first + i * elements.stride, i, point))
      return false;
    points.push_back(point);
  }
  // Run after the loop, as it overwrites points that must already exist. 12 is the size of a
  // value: three floats of four bytes.
  return Each_Substitute(
      elements, index, 12,
      [&](std::uint64_t i, const char* at) { return point_at(at, i, points[start + i]); }, problem);
}

// Replaces what indices held, unlike Read_Positions, which appends. Each value is widened to 32
// bits; none is compared with a number of points here.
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
  // The zeros are the result for an accessor without a buffer view, for which the loop below does
  // not run.
  indices.assign(elements.count, 0);
  for (std::uint64_t i = 0; elements.first != nullptr && i < elements.count; ++i)
    indices[i] = static_cast<std::uint32_t>(
        Read_Unsigned(elements.first + i * elements.stride, size, ByteOrder::little));
  return Each_Substitute(
      elements, index, size,
      [&](std::uint64_t i, const char* at) {
        // A substitute has the accessor's own component type, hence size here, and not the type of
        // the sparse indices.
        indices[i] = static_cast<std::uint32_t>(Read_Unsigned(at, size, ByteOrder::little));
        return true;
      },
      problem);
}
