#include "platform/sdl/sdl_keys.h"

#include <optional>

#include "platform/keyboard.h"

namespace {

constexpr MappedKey Character(unsigned char code) {
  return {KeyAction::Deliver, {code, false}};
}
constexpr MappedKey Extended(unsigned char code) {
  return {KeyAction::Deliver, {code, true}};
}
constexpr MappedKey ignored{};

// The keypad by physical key, since NumLock decides what it means: digits
// with NumLock on, the cursor block with it off, as on a PC. SDL reports the
// same key code either way.
struct KeypadKey {
  SDL_Scancode scancode;
  unsigned char withNumLock;
  MappedKey withoutNumLock;
};
constexpr KeypadKey keypadKeys[] = {
    {SDL_SCANCODE_KP_7, '7', Extended(scanHome)},
    {SDL_SCANCODE_KP_8, '8', Extended(scanUp)},
    {SDL_SCANCODE_KP_9, '9', Extended(scanPageUp)},
    {SDL_SCANCODE_KP_4, '4', Extended(scanLeft)},
    {SDL_SCANCODE_KP_5, '5', ignored},
    {SDL_SCANCODE_KP_6, '6', Extended(scanRight)},
    {SDL_SCANCODE_KP_1, '1', Extended(scanEnd)},
    {SDL_SCANCODE_KP_2, '2', Extended(scanDown)},
    {SDL_SCANCODE_KP_3, '3', Extended(scanPageDown)},
    {SDL_SCANCODE_KP_0, '0', Extended(scanInsert)},
    {SDL_SCANCODE_KP_PERIOD, '.', Extended(scanDelete)},
    {SDL_SCANCODE_KP_DIVIDE, '/', Character('/')},
    {SDL_SCANCODE_KP_MULTIPLY, '*', Character('*')},
    {SDL_SCANCODE_KP_MINUS, '-', Character('-')},
    {SDL_SCANCODE_KP_PLUS, '+', Character('+')},
    {SDL_SCANCODE_KP_ENTER, keyEnter, Character(keyEnter)},
};

std::optional<MappedKey> Keypad(SDL_Scancode scancode, bool numLock) {
  for (const KeypadKey& key : keypadKeys) {
    if (key.scancode == scancode) return numLock ? Character(key.withNumLock) : key.withoutNumLock;
  }
  return std::nullopt;
}

// Keys with a fixed meaning, by the layout's key code.
struct NamedKey {
  SDL_Keycode sym;
  MappedKey mapped;
};
constexpr NamedKey namedKeys[] = {
    {SDLK_ESCAPE, Character(keyEscape)},
    {SDLK_RETURN, Character(keyEnter)},
    {SDLK_BACKSPACE, Character(keyBackspace)},
    {SDLK_TAB, Character(keyTab)},
    {SDLK_UP, Extended(scanUp)},
    {SDLK_DOWN, Extended(scanDown)},
    {SDLK_LEFT, Extended(scanLeft)},
    {SDLK_RIGHT, Extended(scanRight)},
    {SDLK_PAGEUP, Extended(scanPageUp)},
    {SDLK_PAGEDOWN, Extended(scanPageDown)},
    {SDLK_HOME, Extended(scanHome)},
    {SDLK_END, Extended(scanEnd)},
    {SDLK_INSERT, Extended(scanInsert)},
    {SDLK_DELETE, Extended(scanDelete)},
    {SDLK_F11, Extended(scanF11)},
    {SDLK_F12, Extended(scanF12)},
};

std::optional<MappedKey> Named(SDL_Keycode sym) {
  for (const NamedKey& key : namedKeys) {
    if (key.sym == sym) return key.mapped;
  }
  // F1 to F10 have consecutive key codes and scan codes.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    return Extended(static_cast<unsigned char>(scanF1 + (sym - SDLK_F1)));
  }
  return std::nullopt;
}

}  // namespace

MappedKey Map_Key_Down(const SDL_Keysym& key) {
  const unsigned mod = key.mod;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool gui = (mod & KMOD_GUI) != 0;
  const bool altGr = (mod & KMOD_MODE) != 0;
  if (alt && !ctrl && !gui && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
    return {KeyAction::ToggleFullscreen, {}};
  }
  // Ctrl, Alt and the system key make commands of the desktop's, not
  // characters; AltGr's characters are not the key's own (they are beyond
  // ASCII mostly), so those go too.
  if (alt || ctrl || gui || altGr) return ignored;

  if (const auto keypad = Keypad(key.scancode, (mod & KMOD_NUM) != 0)) return *keypad;
  if (const auto named = Named(key.sym)) return *named;

  // The number row gives digits on every layout (on some, its unshifted
  // symbols are accented letters or punctuation).
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
    return Character(static_cast<unsigned char>('1' + (key.scancode - SDL_SCANCODE_1)));
  }
  if (key.scancode == SDL_SCANCODE_0) return Character('0');

  if (key.sym >= 'a' && key.sym <= 'z') {
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    const auto letter = static_cast<unsigned char>(key.sym);
    return Character(upper ? static_cast<unsigned char>(letter - 'a' + 'A') : letter);
  }
  // Printable ASCII as the key shows it; everything beyond ASCII (é, £, and
  // the key codes of keys without a character) is dropped.
  if (key.sym >= ' ' && key.sym <= '~') return Character(static_cast<unsigned char>(key.sym));
  return ignored;
}

KeyAction Queue_Key_Event(KeyBuffer& buffer, const SDL_KeyboardEvent& event) {
  const int physicalKey = event.keysym.scancode;
  if (event.type == SDL_KEYUP) {
    Key_Up(buffer, physicalKey);
    return KeyAction::Ignore;
  }
  const MappedKey mapped = Map_Key_Down(event.keysym);
  // A held Alt+Enter toggles once: its repeats are nobody's.
  if (mapped.action == KeyAction::ToggleFullscreen && event.repeat != 0) return KeyAction::Ignore;
  if (mapped.action == KeyAction::Deliver)
    Key_Down(buffer, mapped.stroke, physicalKey, event.repeat != 0);
  return mapped.action;
}
