/*
 * Turns a script of space-separated tokens into input steps in a single pass from left to right.
 * Parse_Key_Script cuts out a token, takes off its repeat count, and offers the rest to
 * Pointer_Inputs and then to Key_Bytes. These helpers answer nullopt for text they cannot read,
 * and the parser alone words the error. The first bad token ends the parse, and the result then
 * holds the error without the steps read before it.
 */
#include "tools/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/keyboard.h"

namespace {

// A named key: an ordinary character, or an extended key (0, scan code).
struct NamedKey {
  // Compared whole and with its brackets, so the case of the letters counts.
  std::string_view name;
  bool extended;
  unsigned char code;
};

// F1 to F10 count up from scanF1, so <F4> is scanF1 + 3; F11 and F12 have constants of their own.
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
// Bounds on the pointer's travel (page pixels) and the wheel's notches.
constexpr int maxTravel = 100000;
// Each notch becomes a step of its own, so this also bounds the vector that one <Wheel N> builds.
constexpr int maxNotches = 10000;

using Kind = ScriptInput::Kind;

std::optional<std::string> Key_Bytes(std::string_view token) {
  // Taken before the table is searched, so a lone "<" is an ordinary key.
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

// A whole number that is all of text, within -bound..bound.
std::optional<int> Bounded_Int(std::string_view text, int bound) {
  int value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes a minus but no plus sign or leading space, and stops at the first character
  // that does not fit: "+5", " 5" and "5x" all fail here.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  if (value < -bound || value > bound) return std::nullopt;
  return value;
}

// "DX,DY" of a pointer token.
std::optional<std::pair<int, int>> Travel(std::string_view text) {
  // Splits at the first comma; a second one stays in the DY text and makes Bounded_Int fail.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> dx = Bounded_Int(text.substr(0, comma), maxTravel);
  const std::optional<int> dy = Bounded_Int(text.substr(comma + 1), maxTravel);
  if (!dx || !dy) return std::nullopt;
  return std::pair{*dx, *dy};
}

// The steps of a pointer token, or none when token is not one.
std::optional<std::vector<ScriptInput>> Pointer_Inputs(std::string_view token) {
  if (token == "<Press>") return std::vector<ScriptInput>{{Kind::Press}};
  if (token == "<Release>") return std::vector<ScriptInput>{{Kind::Release}};
  if (!token.ends_with('>')) return std::nullopt;
  // Cuts off the head and the final '>': "<Move 3,-4>" has 11 characters and the head 6, which
  // leaves the 4 of "3,-4". The '>' must have been checked first, as it is above, or the last
  // digit would be lost.
  const auto argument = [&](std::string_view head) {
    return token.substr(head.size(), token.size() - head.size() - 1);
  };
  if (token.starts_with("<Move ")) {
    const std::optional<std::pair<int, int>> travel = Travel(argument("<Move "));
    if (!travel) return std::nullopt;
    return std::vector<ScriptInput>{{Kind::Move, travel->first, travel->second}};
  }
  if (token.starts_with("<Drag ")) {
    const std::optional<std::pair<int, int>> travel = Travel(argument("<Drag "));
    if (!travel) return std::nullopt;
    return std::vector<ScriptInput>{
        {Kind::Press}, {Kind::Glide, travel->first, travel->second}, {Kind::Release}};
  }
  if (token.starts_with("<Wheel ")) {
    const std::optional<int> notches = Bounded_Int(argument("<Wheel "), maxNotches);
    // Zero would give a token with no steps, so it is refused. The sign becomes the direction of
    // each step: <Wheel -3> gives three steps of -1.
    if (!notches || *notches == 0) return std::nullopt;
    // A notch at a time, as a wheel turned by hand gives them.
    return std::vector<ScriptInput>(static_cast<std::size_t>(std::abs(*notches)),
                                    {Kind::Wheel, *notches > 0 ? 1 : -1, 0});
  }
  // Named keys such as <Up> also end in '>' and come through here, to be looked up by Key_Bytes.
  return std::nullopt;
}

// N of TOKEN*N, or none when the token has no valid repeat count.
std::optional<int> Repeat_Count(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  if (count < 1 || count > maxRepeat) return std::nullopt;
  return count;
}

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
    // Without a further space find gives npos, which min cuts down to the end of the script.
    std::size_t end = std::min(tokens.find(' ', pos), tokens.size());
    // A pointer token with an argument holds a space: it runs to its '>'.
    const std::string_view word = tokens.substr(pos, end - pos);
    if ((word == "<Drag" || word == "<Move" || word == "<Wheel" || word == "<Press" ||
         word == "<Release") &&
        end < tokens.size()) {
      const std::size_t close = tokens.find('>', end);
      // The search for the space starts at the '>', so a repeat count stays attached: "<Move
      // 3,-4>*2" is one token. Without a '>' the token stays "<Move" and is reported as unknown.
      if (close != std::string_view::npos) end = std::min(tokens.find(' ', close), tokens.size());
    }
    const std::string_view token = tokens.substr(pos, end - pos);
    pos = end;

    std::string_view key = token;
    int count = 1;
    // A star after the first character starts a repeat count; a lone "*"
    // is the star key itself.
    const std::size_t star = token.rfind('*');
    // The last star counts, so "**3" is the star key three times. "*3" has its star in front, gets
    // no count and ends as an unknown token.
    if (token.size() > 1 && star != std::string_view::npos && star > 0) {
      const std::optional<int> repeat = Repeat_Count(token.substr(star + 1));
      if (!repeat) {
        return Failure("bad repeat count in key token '" + std::string(token) +
                       "' (TOKEN*N with N from 1 to " + std::to_string(maxRepeat) + ")");
      }
      key = token.substr(0, star);
      count = *repeat;
    }
    std::optional<std::vector<ScriptInput>> inputs = Pointer_Inputs(key);
    const std::optional<std::string> bytes = inputs ? std::nullopt : Key_Bytes(key);
    if (!inputs && !bytes) {
      return Failure("unknown key token '" + std::string(token) +
                     "' (a single character, or <Up> <Down> <Left> <Right> <PgUp> <PgDn> "
                     "<Home> <End> <Ins> <Del> <Esc> <Enter> <Space> <F1>..<F12>, or the "
                     "pointer's <Drag DX,DY> <Press> <Move DX,DY> <Release> <Wheel N>, with "
                     "DX, DY from -" +
                     std::to_string(maxTravel) + " to " + std::to_string(maxTravel) +
                     " and N from -" + std::to_string(maxNotches) + " to " +
                     std::to_string(maxNotches) + " but 0)");
    }
    // Key bytes become steps here, so that one loop below can repeat keys and pointer tokens
    // alike. The cast to unsigned char keeps bytes above 127 from turning negative.
    if (bytes) {
      inputs.emplace();
      for (const char c : *bytes)
        inputs->push_back({Kind::Key, static_cast<unsigned char>(c), 0});
    }
    // Pointer tokens add to inputs only, while keys go into both: <Up>*2 adds four bytes and four
    // Key steps.
    for (int i = 0; i < count; ++i) {
      if (bytes) script.bytes += *bytes;
      script.inputs.insert(script.inputs.end(), inputs->begin(), inputs->end());
    }
  }
  // Set only once every token has been read; an empty or blank script gets here too and is valid,
  // with no steps.
  script.ok = true;
  return script;
}
