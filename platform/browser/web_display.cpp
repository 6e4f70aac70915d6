#include "platform/browser/web_display.h"

#include <algorithm>
#include <span>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/keyboard.h"
#include "platform/pointer_keys.h"
#include "platform/process.h"

namespace {

// How long a wait for a key sleeps between looks at the buffer: short enough
// that a key acts at once, long enough that an idle page costs nothing.
constexpr int pollMilliseconds = 10;

constexpr std::size_t maxPhysicalKeys = 512;

// A long drawing is shown at most this often (30 pictures a second); the
// clock is read once in so many drawing operations.
constexpr double drawingShowMilliseconds = 1000.0 / 30;
constexpr unsigned drawingCallsPerLook = 128;

struct NamedKey {
  std::string_view name;  // KeyboardEvent.key
  KeyStroke stroke;
};

constexpr KeyStroke Character(unsigned char c) {
  return {c, false};
}
constexpr KeyStroke Extended(unsigned char scanCode) {
  return {scanCode, true};
}

// Keys without a character of their own, and the control characters. The
// keypad's keys with NumLock off carry these names too, so they act as the
// arrows and page keys there, as on a PC.
constexpr NamedKey namedKeys[] = {
    {"Escape", Character(keyEscape)},
    {"Enter", Character(keyEnter)},
    {"Backspace", Character(keyBackspace)},
    {"Tab", Character(keyTab)},
    {"ArrowUp", Extended(scanUp)},
    {"ArrowDown", Extended(scanDown)},
    {"ArrowLeft", Extended(scanLeft)},
    {"ArrowRight", Extended(scanRight)},
    {"PageUp", Extended(scanPageUp)},
    {"PageDown", Extended(scanPageDown)},
    {"Home", Extended(scanHome)},
    {"End", Extended(scanEnd)},
    {"Insert", Extended(scanInsert)},
    {"Delete", Extended(scanDelete)},
    {"F1", Extended(scanF1)},
    {"F2", Extended(scanF1 + 1)},
    {"F3", Extended(scanF1 + 2)},
    {"F4", Extended(scanF1 + 3)},
    {"F5", Extended(scanF1 + 4)},
    {"F6", Extended(scanF1 + 5)},
    {"F7", Extended(scanF1 + 6)},
    {"F8", Extended(scanF1 + 7)},
    {"F9", Extended(scanF1 + 8)},
    {"F10", Extended(scanF1 + 9)},
    {"F11", Extended(scanF11)},
    {"F12", Extended(scanF12)},
};

bool Is_Printable_Ascii(std::string_view key) {
  return key.size() == 1 && key[0] >= ' ' && key[0] <= '~';
}

EM_JS(bool, Web_Canvas_Exists, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)) instanceof HTMLCanvasElement; });

EM_JS(void, Web_Size_Canvas, (const char* selector, int width, int height), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  canvas.width = width;
  canvas.height = height;
  if (Module["onCanvasSize"]) Module["onCanvasSize"](width, height);
});

// putImageData copies the pixels out of the wasm memory at once, so the
// buffer may change after the call.
EM_JS(void, Web_Show_Page, (const char* selector, const void* rgba, int width, int height), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  if (Module["onPresent"]) Module["onPresent"]();
});

// Text mode again: the canvas goes black.
EM_JS(void, Web_Blank_Canvas, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const context = canvas.getContext("2d");
  context.fillStyle = "#000";
  context.fillRect(0, 0, canvas.width, canvas.height);
});

EM_JS(void, Web_Waiting, (), {
  if (Module["onWaiting"]) Module["onWaiting"]();
});

// A look for a key that found none (KeyPressed): the program has finished
// what it was drawing and polls.
EM_JS(void, Web_Polling, (), {
  if (Module["onPolling"]) Module["onPolling"]();
});

EM_JS(void, Web_Key_Taken, (int byte), {
  if (Module["onKeyTaken"]) Module["onKeyTaken"](byte);
});

// The canvas's pointer and wheel, in page pixels (the canvas's own, whatever
// its size on the screen), into the display through Web_Pointer_Event: 0
// down, 1 move, 2 up, 3 the wheel (x notches). Pointer events alone are
// listened to, so that a touch counts once, not again as the mouse events
// the browser makes of it.
// JavaScript, which the formatter would break:
// clang-format off
EM_JS(void, Web_Listen_Pointer, (const char* selector, void* display), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const send = function(kind, x, y) { Module["_Web_Pointer_Event"](display, kind, x, y); };
  const at = function(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * canvas.width / box.width,
            (event.clientY - box.top) * canvas.height / box.height];
  };
  // A touch drag on the canvas is ours, not the page's scrolling; pinching
  // stays the browser's zoom.
  canvas.style.touchAction = "pinch-zoom";
  let held = null;  // the pointerId of the drag
  canvas.addEventListener("pointerdown", function(event) {
    if (!event.isPrimary || event.button !== 0 || held !== null) return;
    held = event.pointerId;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (error) {
      // a pointer the browser no longer knows is not captured
    }
    const p = at(event);
    send(0, p[0], p[1]);
  });
  canvas.addEventListener("pointermove", function(event) {
    if (event.pointerId !== held) return;
    const p = at(event);
    send(1, p[0], p[1]);
  });
  // The drag's end; the page losing the focus (no event of a pointer) too.
  const end = function(event) {
    if (held === null || (event && event.pointerId !== held)) return;
    held = null;
    send(2, 0, 0);
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  canvas.addEventListener("lostpointercapture", end);
  window.addEventListener("blur", function() { end(null); });
  canvas.addEventListener("wheel", function(event) {
    if (event.ctrlKey) return;  // the browser's zoom
    event.preventDefault();
    // A notch: 100 pixels of delta, 3 lines, or a page.
    const perNotch = event.deltaMode === 1 ? 3 : event.deltaMode === 2 ? 1 : 100;
    send(3, -event.deltaY / perNotch, 0);
  }, {passive: false});
});
// clang-format on

EM_BOOL On_Key_Down_Event(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* display) {
  const bool ours = static_cast<WebDisplay*>(display)->On_Key_Down(
      event->key, event->code, event->ctrlKey, event->altKey, event->metaKey, event->repeat);
  return ours ? EM_TRUE : EM_FALSE;  // EM_TRUE: the browser's default is prevented
}

EM_BOOL On_Key_Up_Event(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* display) {
  static_cast<WebDisplay*>(display)->On_Key_Up(event->code);
  return EM_FALSE;
}

}  // namespace

std::optional<KeyStroke> Pc_Key_For(std::string_view key, std::string_view code, bool ctrl,
                                    bool alt, bool meta) {
  // Ctrl, Alt and Meta make commands of the browser's and the desktop's.
  if (ctrl || alt || meta) return std::nullopt;
  // The number row gives digits on every layout, with Shift too (on some
  // layouts its unshifted symbols are accented letters or punctuation).
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return Character(static_cast<unsigned char>(code[5]));
  }
  // The keypad's point with NumLock on, whatever the locale's separator.
  if (code == "NumpadDecimal" && key != "Delete") return Character('.');
  for (const NamedKey& named : namedKeys) {
    if (named.name == key) return named.stroke;
  }
  if (Is_Printable_Ascii(key)) return Character(static_cast<unsigned char>(key[0]));
  return std::nullopt;  // modifiers, dead keys, characters beyond ASCII
}

// Called by the canvas's pointer listeners (Web_Listen_Pointer).
extern "C" EMSCRIPTEN_KEEPALIVE void Web_Pointer_Event(WebDisplay* display, int kind, double x,
                                                       double y) {
  switch (kind) {
    case 0:
      display->On_Pointer_Down(x, y);
      break;
    case 1:
      display->On_Pointer_Move(x, y);
      break;
    case 2:
      display->On_Pointer_Up();
      break;
    default:
      display->On_Wheel(x);
      break;
  }
}

WebDisplay::WebDisplay(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {}

// Without the canvas there is nothing to show the pages on: no adapter.
const Adapter* WebDisplay::Detect() {
  return Web_Canvas_Exists(canvas_.c_str()) ? &Vga_Adapter() : nullptr;
}

bool WebDisplay::Open(const Framebuffer& screen) {
  // The listeners' registration does not check its target itself.
  if (!Web_Canvas_Exists(canvas_.c_str())) return false;
  if (!listenersSet_) {
    if (emscripten_set_keydown_callback(canvas_.c_str(), this, EM_FALSE, On_Key_Down_Event) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_set_keyup_callback(canvas_.c_str(), this, EM_FALSE, On_Key_Up_Event) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
      return false;  // the canvas takes no keys: the program could not be used
    }
    Web_Listen_Pointer(canvas_.c_str(), this);
    listenersSet_ = true;
  }
  Web_Size_Canvas(canvas_.c_str(), screen.width, screen.height);
  rgba_.assign(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height) * 4,
               0);
  // Keys typed while no program ran belong to nobody.
  Clear_Keys(keys_);
  open_ = true;
  return true;
}

void WebDisplay::Close() {
  open_ = false;
  Clear_Keys(keys_);
  Web_Blank_Canvas(canvas_.c_str());
}

unsigned char WebDisplay::Take_Key(Framebuffer& screen) {
  Present(screen);
  if (!Key_Pending(keys_)) {
    Web_Waiting();
    // Each sleep unwinds to the browser, which runs the key listeners.
    do {
      emscripten_sleep(pollMilliseconds);
    } while (!Key_Pending(keys_));
  }
  const unsigned char byte = Take_Byte(keys_);
  // The canvas shows the page as it is now: a drawing that follows is shown
  // only once it has run longer than a picture's time.
  lastShown_ = emscripten_get_now();
  Web_Key_Taken(byte);
  return byte;
}

bool WebDisplay::Key_Waiting(Framebuffer& screen) {
  Present(screen);
  if (Key_Pending(keys_)) return true;
  Web_Polling();
  // A program that polls in a loop must still let the page run.
  emscripten_sleep(pollMilliseconds);
  lastShown_ = emscripten_get_now();
  return Key_Pending(keys_);
}

void WebDisplay::Drawing(Framebuffer& screen) {
  if (++drawCalls_ < drawingCallsPerLook || !open_) return;
  drawCalls_ = 0;
  const double now = emscripten_get_now();
  if (now - lastShown_ < drawingShowMilliseconds) return;
  Present(screen);
  lastShown_ = now;
  // The browser paints the canvas and runs the page only between our turns.
  emscripten_sleep(0);
  if (keys_.quitDue) Halt(0);
}

void WebDisplay::Request_Quit() {
  if (open_) ::Request_Quit(keys_);
}

bool WebDisplay::On_Key_Down(std::string_view key, std::string_view code, bool ctrl, bool alt,
                             bool meta, bool repeat) {
  if (!open_) return false;
  const std::optional<KeyStroke> stroke = Pc_Key_For(key, code, ctrl, alt, meta);
  if (!stroke) return false;
  // A key dropped by a full buffer is still the program's: the browser must
  // not scroll for it either.
  Key_Down(keys_, *stroke, Physical_Key(code), repeat);
  return true;
}

void WebDisplay::On_Key_Up(std::string_view code) {
  Key_Up(keys_, Physical_Key(code));
}

void WebDisplay::On_Pointer_Down(double x, double y) {
  if (!open_) return;
  // The whole canvas is the page: no bars beside it.
  Pointer_Down(keys_, x, y, true);
}

void WebDisplay::On_Pointer_Move(double x, double y) {
  if (open_) Pointer_Move(keys_, x, y);
}

void WebDisplay::On_Pointer_Up() {
  Pointer_Up(keys_);
}

void WebDisplay::On_Wheel(double notches) {
  if (open_) Wheel_Turned(keys_, notches);
}

void WebDisplay::Set_Drag_Sense(DragSense sense) {
  Set_Sense(keys_, sense);
}

int WebDisplay::Physical_Key(std::string_view code) {
  const auto known = std::find(codes_.begin(), codes_.end(), code);
  if (known != codes_.end()) return static_cast<int>(known - codes_.begin());
  // A keyboard has a few hundred keys; made-up events cannot grow the list
  // beyond that, they share one id.
  if (codes_.size() >= maxPhysicalKeys) return static_cast<int>(maxPhysicalKeys);
  codes_.emplace_back(code);
  return static_cast<int>(codes_.size() - 1);
}

void WebDisplay::Present(Framebuffer& screen) {
  if (!screen.visualDirty || screen.adapter == nullptr) return;
  Show_Pixels(screen.Visual(), *screen.adapter, screen.width, screen.height);
  lastShown_ = emscripten_get_now();
  screen.visualDirty = false;
}

void WebDisplay::Show_Pixels(std::span<const std::uint8_t> page, const Adapter& adapter, int width,
                             int height) {
  if (rgba_.size() != page.size() * 4) rgba_.assign(page.size() * 4, 0);
  const Palette& palette = adapter.palette;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const Rgb colour = palette[page[i] % palette.size()];
    rgba_[4 * i] = colour.r;
    rgba_[4 * i + 1] = colour.g;
    rgba_[4 * i + 2] = colour.b;
    rgba_[4 * i + 3] = 0xFF;
  }
  Web_Show_Page(canvas_.c_str(), rgba_.data(), width, height);
}
