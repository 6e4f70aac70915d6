// A glTF 2.0 document as the readers of its parts see it: the JSON tree, the
// binary chunk of a GLB, the files beside it; a refusal names the JSON value
// it is about by its pointer, so that the message can give that value's line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/companion_files.h"
#include "models/json_document.h"

struct GltfProblem {
  std::string pointer;  // of the value the text is about ("/accessors/2")
  std::string text;
};

// Sets problem and returns false, for "return Refuse(...)".
bool Refuse(GltfProblem& problem, std::string pointer, std::string text);

// One a file read, never copied or moved.
struct GltfDocument {
  GltfDocument() = default;
  GltfDocument(const GltfDocument&) = delete;
  GltfDocument& operator=(const GltfDocument&) = delete;

  Json root = Json::object();
  std::optional<std::string_view> binaryChunk;  // a GLB's BIN chunk, buffer 0's bytes
  const CompanionFiles* companions = nullptr;
  // Each buffer's bytes once read (a file's or a data URI's), and their sum.
  std::vector<std::optional<std::string>> buffers;
  std::uint64_t bufferBytes = 0;
};

// An object of the document with where it is and what messages call it.
struct GltfPlace {
  const Json& json;
  std::string pointer;  // "/accessors/2"
  std::string label;    // "accessor 2"
};

// Item index of the root's array member, as a place, for the value at
// referrer that names it: nullopt with problem set when the index is past
// the array's end (or there is no such array) or the item is no object.
std::optional<GltfPlace> Item(const GltfDocument& document, std::string_view array,
                              std::string_view singular, std::uint64_t index,
                              const std::string& referrer, GltfProblem& problem);

// The number of items of the root's array member (0 when absent).
std::uint64_t Item_Count(const GltfDocument& document, std::string_view array);

// A member that must be a whole number from 0 to limit: nullopt when
// absent; false with problem set when it is something else.
bool Whole_Member(const GltfPlace& place, std::string_view name, std::uint64_t limit,
                  std::optional<std::uint64_t>& value, GltfProblem& problem);
// The same, required.
bool Required_Whole(const GltfPlace& place, std::string_view name, std::uint64_t limit,
                    std::uint64_t& value, GltfProblem& problem);
// An array member of exactly values.size() numbers of the model's range
// (magnitude at most 1e38, one below 1e-38 read as 0); present tells
// whether it was there.
bool Reals_Member(const GltfPlace& place, std::string_view name, std::span<double> values,
                  bool& present, GltfProblem& problem);
// A string member: nullopt when absent; false when not a string.
bool String_Member(const GltfPlace& place, std::string_view name,
                   std::optional<std::string_view>& value, GltfProblem& problem);

// "\"name\"" for messages: a member's name as the file writes it.
std::string Member_Name(std::string_view name);
