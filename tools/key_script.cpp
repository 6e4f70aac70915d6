/*
 * Turns a key script into the byte string a keyboard would deliver. Parse_Key_Script cuts the text
 * at spaces, splits off a repeat count, has Key_Bytes translate what is left and appends the bytes
 * that many times. The first token it cannot read ends the parse with a message.
 */
#include "tools/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/keyboard.h"

namespace {

// A named key: an ordinary character, or an extended key (0, scan code).
struct NamedKey {
  std::string_view name;
  bool extended;
  unsigned char code;
};

// Names match whole and in this exact case. F1 to F10 have consecutive scan codes; F11 and F12
// have constants of their own.
constexpr std::array<NamedKey, 25> namedKeys = {{
    {"<Up>", true, scanUp},       {"<Down>", true, scanDown},   {"<Left>", true, scanLeft},
    {"<Right>", true, scanRight}, {"<PgUp>", true, scanPageUp}, {"<PgDn>", true, scanPageDown},
    {"<Home>", true, scanHome},   {"<End>", true, scanEnd},     {"<Ins>", true, scanInsert},
    {"<Del>", true, scanDelete},  {"<Esc>", false, keyEscape},  {"<Enter>", false, keyEnter},
    {"<Space>", false, ' '},      {"<F1>", true, scanF1},       {"<F2>", true, scanF1 + 1},
    {"<F3>", true, scanF1 + 2},   {"<F4>", true, scanF1 + 3},   {"<F5>", true, scanF1 + 4},
    {"<F6>", true, scanF1 + 5},   {"<F7>", true, scanF1 + 6},   {"<F8>", true, scanF1 + 7},
    {"<F9>", true, scanF1 + 8},   {"<F10>", true, scanF1 + 9},  {"<F11>", true, scanF11},
    {"<F12>", true, scanF12},
}};

// A bound on repeats, so that a slip of the finger cannot fill the memory.
constexpr int maxRepeat = 100000;

std::optional<std::string> Key_Bytes(std::string_view token) {
  // Tested before the table, so a lone "<" is an ordinary key.
  if (token.size() == 1) return std::string(token);
  for (const NamedKey& key : namedKeys) {
    if (key.name != token) continue;
    std::string bytes;
    if (key.extended) bytes += static_cast<char>(keyExtended);
    bytes += static_cast<char>(key.code);
    return bytes;
  }
  return std::nullopt;
}

// N of TOKEN*N, or none when the token has no valid repeat count.
std::optional<int> Repeat_Count(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // The whole text must be the number: "2x" stops early and is refused, as is a count too large
  // for int.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  if (count < 1 || count > maxRepeat) return std::nullopt;
  return count;
}

// The result carries no bytes, so keys parsed before the bad token are dropped.
KeyScript Failure(std::string message) {
  KeyScript script;
  script.error = std::move(message);
  return script;
}

}  // namespace

KeyScript Parse_Key_Script(std::string_view tokens) {
  KeyScript script;
  std::size_t pos = 0;
  while (pos < tokens.size()) {
    if (tokens[pos] == ' ') {
      ++pos;
      continue;
    }
    // The last token has no space after it; min turns npos into the end of the text.
    const std::size_t end = std::min(tokens.find(' ', pos), tokens.size());
    const std::string_view token = tokens.substr(pos, end - pos);
    pos = end;

    std::string_view key = token;
    int count = 1;
    // A star after the first character starts a repeat count; a lone "*"
    // is the star key itself.
    const std::size_t star = token.rfind('*');
    // The last star splits the token, so "**3" is the star key three times. "*3" is not split and
    // fails as an unknown key, while "x*" fails for its empty count.
    if (token.size() > 1 && star != std::string_view::npos && star > 0) {
      const std::optional<int> repeat = Repeat_Count(token.substr(star + 1));
      if (!repeat) {
        return Failure("bad repeat count in key token '" + std::string(token) +
                       "' (TOKEN*N with N from 1 to " + std::to_string(maxRepeat) + ")");
      }
      key = token.substr(0, star);
      count = *repeat;
    }
    const std::optional<std::string> bytes = Key_Bytes(key);
    if (!bytes) {
      return Failure("unknown key token '" + std::string(token) +
                     "' (a single character, or <Up> <Down> <Left> <Right> <PgUp> <PgDn> "
                     "<Home> <End> <Ins> <Del> <Esc> <Enter> <Space> <F1>..<F12>)");
    }
    // The repeat covers the whole key: <Up>*2 adds the prefix and scan code twice, in turn. The
    // bound applies to each token, not to the script.
    for (int i = 0; i < count; ++i)
      script.bytes += *bytes;
  }
  // An empty or all-space script gets here too, and is valid with no keys.
  script.ok = true;
  return script;
}
