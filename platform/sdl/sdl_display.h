// The display of the desktop build: an SDL2 window that shows the visual page
// scaled by a whole factor, and the keyboard read from its key events.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/display.h"
#include "platform/key_buffer.h"

// A rectangle in output pixels (the renderer's, which on a HiDPI screen are
// finer than the window's own coordinates).
struct OutputRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const OutputRect&) const = default;
};

// Where a page of pageWidth x pageHeight pixels shows in an output of
// outputWidth x outputHeight: scaled by the largest whole factor that fits,
// centred, the rest black. An output smaller than the page shows it shrunk
// to fit with its proportions kept; an empty output shows nothing.
OutputRect Destination_Rect(int outputWidth, int outputHeight, int pageWidth, int pageHeight);
// A point of the window (window coordinates, which on a HiDPI screen are
// coarser than output pixels) in page pixels, and whether it lies on the
// page rather than on the bars around it.
struct PagePoint {
  double x = 0;
  double y = 0;
  bool onPage = false;
};
PagePoint Window_To_Page(double windowX, double windowY, int windowWidth, int windowHeight,
                         int outputWidth, int outputHeight, int pageWidth, int pageHeight);

// The whole factor of the first window: the largest whose window fits the
// usable desktop, at least 1.
int First_Window_Scale(int usableWidth, int usableHeight, int pageWidth, int pageHeight);

struct SdlWindowDeleter {
  void operator()(SDL_Window* window) const;
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const;
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const;
};

class SdlDisplay final : public Display {
 public:
  SdlDisplay() = default;
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The VGA adapter when SDL's video starts and has a screen; nullptr else.
  const Adapter* Detect() override;
  // The window ("solids"), its renderer and the texture the page goes to.
  bool Open(const Framebuffer& screen) override;
  // The window goes; SDL's video stops.
  void Close() override;
  // Shows the page when needed, then sleeps in SDL until a key arrives.
  unsigned char Take_Key(Framebuffer& screen) override;
  // Shows the page when needed; with no key waiting, sleeps a little in SDL
  // first, so that a program polling in a loop leaves the processor idle.
  bool Key_Waiting(Framebuffer& screen) override;
  // During a long drawing: at most every 1/30 s, takes the window's events
  // and shows the page when it changed; a close request or a signal
  // meanwhile ends the program (Halt(0), as Esc would at the next key).
  void Drawing(Framebuffer& screen) override;
  // Waits as Take_Key does, and looks at watch about twice a second.
  bool Wait_For_Key(Framebuffer& screen, KeyWaitWatch& watch) override;
  // The window's title: "solids: NOTE", or "solids" for none.
  void Show_Note(std::string_view note) override;
  void Set_Drag_Sense(DragSense sense) override;

 private:
  void Handle_Event(const SDL_Event& event);
  void Handle_Pointer(const SDL_Event& event);
  // Where the window point lies on the page shown.
  PagePoint On_Page(int windowX, int windowY) const;
  void Handle_Pending_Events();
  void Present_If_Needed(Framebuffer& screen);
  void Toggle_Fullscreen();

  std::unique_ptr<SDL_Window, SdlWindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlRendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlTextureDeleter> texture_;
  std::vector<std::uint32_t> argb_;  // the visual page in texture pixels
  int pageWidth_ = 0;                // the page's size, for the pointer
  int pageHeight_ = 0;
  KeyBuffer keys_;
  bool videoStarted_ = false;
  bool redrawDue_ = false;         // the window was exposed or resized
  std::uint64_t lastShown_ = 0;    // SDL ticks (ms) of the last present or look
  std::uint64_t lastWatched_ = 0;  // SDL ticks (ms) of the last look at a wait's watch
  unsigned drawCalls_ = 0;         // drawing operations since the clock was read
};
