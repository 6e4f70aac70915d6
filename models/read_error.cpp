/*
 * Builds the one-line texts with which a file is refused. A reader fills a ReadError through Fail,
 * wording it with the helpers here, and Message_For then puts the name and the line in front.
 * Tokens quoted from a file pass through Escaped, which keeps line breaks and control characters
 * out of the message.
 */
#include "models/read_error.h"

#include <utility>

bool Fail(ReadError& error, std::size_t line, std::string text) {
  error.line = line;
  error.text = std::move(text);
  return false;
}

std::string Escaped(std::string_view bytes, std::size_t limit) {
  constexpr char hex[] = "0123456789abcdef";
  std::string out;
  const std::size_t shown = bytes.size() < limit ? bytes.size() : limit;
  for (std::size_t i = 0; i < shown; ++i) {
    // A plain char may be signed, and a byte such as 0xe9 would then be negative and give no valid
    // index into hex. As unsigned char it splits into 0xe and 0x9 and is shown as \xe9.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += hex[byte >> 4U];
      out += hex[byte & 0xfU];
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}

std::string Quoted(std::string_view token) {
  return '"' + Escaped(token) + '"';
}

std::string Number_Problem(NumberStatus status, std::string_view noun, std::string_view token) {
  switch (status) {
    case NumberStatus::notFinite:
      return std::string(noun) + ' ' + Quoted(token) + " is not finite";
    case NumberStatus::outOfRange:
      return std::string(noun) + ' ' + Quoted(token) + " is out of range";
    case NumberStatus::ok:
    case NumberStatus::notNumber:
      break;
  }
  // The article follows the noun's first letter: "expected an edge count", but "expected a vertex
  // index".
  const bool vowel =
      !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
  return (vowel ? "expected an " : "expected a ") + std::string(noun) + ", found " + Quoted(token);
}

std::string Real_Problem(NumberStatus status, std::string_view noun, std::string_view token) {
  std::string text = Number_Problem(status, noun, token);
  if (status == NumberStatus::outOfRange) text += ": " + std::string(realRange);
  return text;
}

std::string Counted(std::uint64_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? singular : plural);
}

std::string Over_Limit(std::uint64_t count, std::string_view things, std::uint64_t limit) {
  return std::to_string(count) + ' ' + std::string(things) + ", more than the limit of " +
         std::to_string(limit);
}

std::string Message_For(std::string_view name, const ReadError& error) {
  std::string message = Escaped(name, name.size());
  if (error.line != 0) message += ':' + std::to_string(error.line);
  return message + ": " + error.text;
}
