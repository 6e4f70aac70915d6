// The display of the browser build: the visual page drawn into a <canvas>,
// keys taken from the canvas's key events. Built only under Emscripten, with
// ASYNCIFY, so that a wait for a key yields to the browser while the program
// keeps its blocking ReadKey.
//
// The page learns what happens through optional callbacks on the Module
// object: onCanvasSize(width, height) when the pages get their size,
// onPresent() after each picture, onWaiting() when the program waits for a
// key with none queued, onPolling() when it looks for a key (KeyPressed) and
// finds none, onKeyTaken(byte) for every byte the program reads.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/key_buffer.h"

// A browser key event (KeyboardEvent's `key` and `code` names and its
// modifiers) as the desktop keyboard delivers the same key: letters by the
// layout in the case that Shift and CapsLock give, the number row as digits
// on every layout, other printable ASCII as the key shows it, the keys
// without a character as 0 and their scan code. Nothing for a key held with
// Ctrl, Alt or Meta (the browser's and the desktop's commands), modifiers,
// dead keys and characters beyond ASCII.
std::optional<KeyStroke> Pc_Key_For(std::string_view key, std::string_view code, bool ctrl,
                                    bool alt, bool meta);

class WebDisplay final : public Display {
 public:
  // The CSS selector of the canvas that shows the pages and takes the keys.
  explicit WebDisplay(std::string canvasSelector = "#screen");
  WebDisplay(const WebDisplay&) = delete;
  WebDisplay& operator=(const WebDisplay&) = delete;

  const Adapter* Detect() override;
  bool Open(const Framebuffer& screen) override;
  void Close() override;
  unsigned char Take_Key(Framebuffer& screen) override;
  bool Key_Waiting(Framebuffer& screen) override;
  // During a long drawing: at most every 1/30 s shows the page and yields to
  // the browser, which paints it and runs the page's events; a quit asked
  // for meanwhile ends the program (Halt(0)).
  void Drawing(Framebuffer& screen) override;

  // Asks the running program to end, as closing a window does: Esc before
  // any queued key, or at once during a long drawing.
  void Request_Quit();

  // From the canvas's key listeners; true when the key was the program's, so
  // that the browser does nothing more with it (no scrolling, no shortcuts).
  bool On_Key_Down(std::string_view key, std::string_view code, bool ctrl, bool alt, bool meta,
                   bool repeat);
  void On_Key_Up(std::string_view code);
  // From the canvas's pointer listeners, in page pixels: the primary
  // pointer pressed, moved, lifted (or cancelled, or the page lost the
  // focus), and the wheel turned by notches (away from the user positive).
  void On_Pointer_Down(double x, double y);
  void On_Pointer_Move(double x, double y);
  void On_Pointer_Up();
  void On_Wheel(double notches);

  void Set_Drag_Sense(DragSense sense) override;

  // Shows page (palette indices, width x height, in adapter's colours) on the
  // canvas instead of the visual page, until the visual page changes: the
  // page's own pictures of what the program drew (its painting panel).
  void Show_Pixels(std::span<const std::uint8_t> page, const Adapter& adapter, int width,
                   int height);

 private:
  void Present(Framebuffer& screen);
  // The buffer's id for a physical key (KeyboardEvent.code).
  int Physical_Key(std::string_view code);

  std::string canvas_;
  KeyBuffer keys_;
  std::vector<std::string> codes_;  // physical key ids: index into this list
  std::vector<std::uint8_t> rgba_;  // the visual page in canvas pixels
  bool open_ = false;               // keys are the program's from Open to Close
  bool listenersSet_ = false;
  double lastShown_ = 0;    // milliseconds (emscripten_get_now): the last picture or wait
  unsigned drawCalls_ = 0;  // drawing operations since the clock was read
};
