// A model file's JSON (a glTF's) parsed by nlohmann's parser into its tree,
// within limits of size and depth, without exceptions; and the line of any
// value found again by its JSON pointer, for the messages about it.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "models/read_error.h"

using Json = nlohmann::json;

// Values of one document, together, and nesting: a glTF holds a few per
// node, mesh and accessor; each costs tens of bytes in the tree.
inline constexpr std::size_t Max_Json_Values = 8'000'000;
inline constexpr std::size_t Max_Json_Depth = 512;

// Parses text into document. On failure returns false with error set to the
// line (counted in text from 1) and what was wrong there.
bool Parse_Json(std::string_view text, Json& document, ReadError& error);

// The line (from 1) of the value that pointer ("/accessors/2") names in
// text, which Parse_Json took; 0 when it names none.
std::size_t Json_Line(std::string_view text, std::string_view pointer);

// Member name of an object, or nullptr when absent (or object is no object).
const Json* Member(const Json& object, std::string_view name);
