// Random key commands for the key-sequence fuzzer and the soak: every key the
// loop knows, unknown ordinary bytes and unknown extended keys, weighted
// towards what a user leans on (the arrows, "H", "C"), with bursts as when a
// key is held down. Header only, so that the soak tool draws the same keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// splitmix64: the same keys from a seed with every compiler and library, so a
// seed named in a failure reproduces it anywhere.
class KeyRandom {
 public:
  explicit KeyRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
  }
  // Uniform enough for key choice: 0 .. n - 1.
  std::uint32_t Below(std::uint32_t n) {
    return n == 0 ? 0 : static_cast<std::uint32_t>(Next() % n);
  }
  bool Chance(std::uint32_t percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

enum class KeyKind {
  Arrow,          // Up, Down, Left, Right: moves, rotations, viewpoint turns
  Page,           // Page Up, Page Down: along z in both modes
  Digit,          // "1" to "5"
  Viewpoint,      // "V"
  MoveMode,       // "M"
  RotateMode,     // "R"
  Hide,           // "H"
  Clear,          // "C"
  OtherOrdinary,  // any other byte but the quit keys
  OtherExtended,  // any other scan code
};

struct KeyWeight {
  KeyKind kind;
  std::uint32_t weight;
};

inline constexpr std::array<KeyWeight, 10> keyWeights = {{
    {KeyKind::Arrow, 40},
    {KeyKind::Page, 10},
    {KeyKind::Digit, 12},
    {KeyKind::Viewpoint, 7},
    {KeyKind::MoveMode, 4},
    {KeyKind::RotateMode, 6},
    {KeyKind::Hide, 5},
    {KeyKind::Clear, 2},
    {KeyKind::OtherOrdinary, 7},
    {KeyKind::OtherExtended, 7},
}};

// Scan codes of keys the loop ignores: F1..F10, Home, End, Ins, Del, F11, F12.
inline constexpr std::array<std::uint8_t, 16> ignoredScanCodes = {59, 60, 61, 62, 63, 64, 65,  66,
                                                                  67, 68, 71, 79, 82, 83, 133, 134};
inline constexpr std::array<std::uint8_t, 4> arrowScanCodes = {72, 80, 75, 77};
inline constexpr std::array<std::uint8_t, 2> pageScanCodes = {73, 81};

inline bool Is_Quit_Key(std::uint8_t key) {
  return key == 'q' || key == 'Q' || key == 27;
}

namespace random_keys_detail {

inline KeyKind Pick_Kind(KeyRandom& random) {
  std::uint32_t total = 0;
  for (const KeyWeight& w : keyWeights)
    total += w.weight;
  std::uint32_t pick = random.Below(total);
  for (const KeyWeight& w : keyWeights) {
    if (pick < w.weight) return w.kind;
    pick -= w.weight;
  }
  return KeyKind::Arrow;
}

// A letter command in either case.
inline std::uint8_t Letter(KeyRandom& random, char upper) {
  const auto c = static_cast<std::uint8_t>(upper);
  return random.Chance(50) ? c : static_cast<std::uint8_t>(c - 'A' + 'a');
}

inline void Append_Extended(std::string& keys, std::uint8_t scanCode, std::uint32_t times) {
  for (std::uint32_t i = 0; i < times; ++i) {
    keys.push_back('\0');
    keys.push_back(static_cast<char>(scanCode));
  }
}

}  // namespace random_keys_detail

// Appends one command (one ordinary byte, or 0 and a scan code), the arrow
// and page keys sometimes held for up to 24 repeats. Never Q, q or Esc: the
// caller decides when the run ends.
inline void Append_Random_Command(KeyRandom& random, std::string& keys) {
  using namespace random_keys_detail;
  const auto held = [&random]() -> std::uint32_t {
    return random.Chance(25) ? 2 + random.Below(23) : 1;
  };
  switch (Pick_Kind(random)) {
    case KeyKind::Arrow:
      Append_Extended(keys, arrowScanCodes[random.Below(arrowScanCodes.size())], held());
      return;
    case KeyKind::Page:
      Append_Extended(keys, pageScanCodes[random.Below(pageScanCodes.size())], held());
      return;
    case KeyKind::Digit:
      keys.push_back(static_cast<char>('1' + random.Below(5)));
      return;
    case KeyKind::Viewpoint:
      keys.push_back(static_cast<char>(Letter(random, 'V')));
      return;
    case KeyKind::MoveMode:
      keys.push_back(static_cast<char>(Letter(random, 'M')));
      return;
    case KeyKind::RotateMode:
      keys.push_back(static_cast<char>(Letter(random, 'R')));
      return;
    case KeyKind::Hide:
      keys.push_back(static_cast<char>(Letter(random, 'H')));
      return;
    case KeyKind::Clear:
      keys.push_back(static_cast<char>(Letter(random, 'C')));
      return;
    case KeyKind::OtherOrdinary: {
      auto key = static_cast<std::uint8_t>(1 + random.Below(255));
      if (Is_Quit_Key(key)) key = 'x';
      keys.push_back(static_cast<char>(key));
      return;
    }
    case KeyKind::OtherExtended: {
      const std::uint8_t code = random.Chance(50)
                                    ? ignoredScanCodes[random.Below(ignoredScanCodes.size())]
                                    : static_cast<std::uint8_t>(random.Below(256));
      Append_Extended(keys, code, 1);
      return;
    }
  }
}

// commands random commands and then "q".
inline std::string Random_Session_Keys(std::uint64_t seed, int commands) {
  KeyRandom random(seed);
  std::string keys;
  for (int i = 0; i < commands; ++i)
    Append_Random_Command(random, keys);
  keys.push_back('q');
  return keys;
}
