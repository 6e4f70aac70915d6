#include "platform/sdl_keys.h"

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
std::optional<MappedKey> Keypad(SDL_Scancode scancode, bool numLock) {
  const auto digitOr = [numLock](unsigned char digit, MappedKey cursor) {
    return numLock ? Character(digit) : cursor;
  };
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return digitOr('7', Extended(scanHome));
    case SDL_SCANCODE_KP_8:
      return digitOr('8', Extended(scanUp));
    case SDL_SCANCODE_KP_9:
      return digitOr('9', Extended(scanPageUp));
    case SDL_SCANCODE_KP_4:
      return digitOr('4', Extended(scanLeft));
    case SDL_SCANCODE_KP_5:
      return digitOr('5', ignored);
    case SDL_SCANCODE_KP_6:
      return digitOr('6', Extended(scanRight));
    case SDL_SCANCODE_KP_1:
      return digitOr('1', Extended(scanEnd));
    case SDL_SCANCODE_KP_2:
      return digitOr('2', Extended(scanDown));
    case SDL_SCANCODE_KP_3:
      return digitOr('3', Extended(scanPageDown));
    case SDL_SCANCODE_KP_0:
      return digitOr('0', Extended(scanInsert));
    case SDL_SCANCODE_KP_PERIOD:
      return digitOr('.', Extended(scanDelete));
    case SDL_SCANCODE_KP_DIVIDE:
      return Character('/');
    case SDL_SCANCODE_KP_MULTIPLY:
      return Character('*');
    case SDL_SCANCODE_KP_MINUS:
      return Character('-');
    case SDL_SCANCODE_KP_PLUS:
      return Character('+');
    case SDL_SCANCODE_KP_ENTER:
      return Character(keyEnter);
    default:
      return std::nullopt;
  }
}

// Keys with a fixed meaning, by the layout's key code.
std::optional<MappedKey> Named(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
      return Character(keyEscape);
    case SDLK_RETURN:
      return Character(keyEnter);
    case SDLK_BACKSPACE:
      return Character(keyBackspace);
    case SDLK_TAB:
      return Character(keyTab);
    case SDLK_UP:
      return Extended(scanUp);
    case SDLK_DOWN:
      return Extended(scanDown);
    case SDLK_LEFT:
      return Extended(scanLeft);
    case SDLK_RIGHT:
      return Extended(scanRight);
    case SDLK_PAGEUP:
      return Extended(scanPageUp);
    case SDLK_PAGEDOWN:
      return Extended(scanPageDown);
    case SDLK_HOME:
      return Extended(scanHome);
    case SDLK_END:
      return Extended(scanEnd);
    case SDLK_INSERT:
      return Extended(scanInsert);
    case SDLK_DELETE:
      return Extended(scanDelete);
    case SDLK_F11:
      return Extended(scanF11);
    case SDLK_F12:
      return Extended(scanF12);
    default:
      break;
  }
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
