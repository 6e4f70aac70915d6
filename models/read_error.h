// How a reader refuses a file: one line of text and, for the text formats,
// the line of the file; and the escaping of the file's bytes in that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "models/numbers.h"

struct ReadError {
  std::size_t line = 0;  // of the file, from 1; 0 for a binary file or the file as a whole
  std::string text;
};

// Sets error and returns false, for "return Fail(...)".
bool Fail(ReadError& error, std::size_t line, std::string text);

// Bytes of a file as a message may show them: printable ASCII as it is,
// every other byte as \xNN, at most limit bytes and then "...".
inline constexpr std::size_t Shown_Token_Bytes = 40;
std::string Escaped(std::string_view bytes, std::size_t limit = Shown_Token_Bytes);

// Escaped in double quotes.
std::string Quoted(std::string_view token);

// Why a token is not the number wanted: "expected a coordinate, found
// "zz"", "coordinate "nan" is not finite", and so on; noun names the number.
// A real out of range is told the range of Parse_Real.
std::string Number_Problem(NumberStatus status, std::string_view noun, std::string_view token);
std::string Real_Problem(NumberStatus status, std::string_view noun, std::string_view token);

// What the reals of a model may be, after "is out of range: ".
inline constexpr std::string_view realRange = "a magnitude of at most 1e38";

// "1 face", "2 faces".
std::string Counted(std::uint64_t count, std::string_view singular, std::string_view plural);

// "N things, more than the limit of L" for a count over one of the limits.
std::string Over_Limit(std::uint64_t count, std::string_view things, std::uint64_t limit);

// The whole message: "name:line: text", or "name: text" without a line;
// the name is escaped whole.
std::string Message_For(std::string_view name, const ReadError& error);
