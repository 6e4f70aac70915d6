#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/pointer_keys.h"
#include "platform/process.h"
#include "platform/sdl/sdl_keys.h"

namespace {

constexpr char windowTitle[] = "solids";
// How long a KeyPressed with nothing waiting sleeps in SDL: short enough that
// a polling program reacts at once, long enough that polling costs nothing.
constexpr int pollSleepMilliseconds = 10;
// A long drawing is shown at most this often (30 pictures a second).
constexpr std::uint64_t drawingShowMilliseconds = 1000 / 30;
// Reading the clock costs about as much as drawing a short line: it is read
// once in so many drawing operations (some 50 microseconds of lines).
constexpr unsigned drawingCallsPerLook = 128;

// Events that can never become keys: ignored at the source, so that they do
// not wake a program waiting for a key. A touch reaches the program once, as
// the mouse events SDL makes of it; its finger events are not ours.
constexpr SDL_EventType unusedEvents[] = {
    SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_FINGERDOWN, SDL_FINGERUP,     SDL_FINGERMOTION,
    SDL_DROPFILE,  SDL_DROPTEXT,    SDL_DROPBEGIN,  SDL_DROPCOMPLETE, SDL_KEYMAPCHANGED,
};

// Motion matters only while the primary button is held: any other is
// dropped as SDL queues it, so that a mouse moving over the window wakes
// nobody. The button's state travels with each motion, so a motion queued
// right behind the press is kept.
int Drop_Idle_Motion(void* /*userdata*/, SDL_Event* event) {
  return event->type != SDL_MOUSEMOTION || (event->motion.state & SDL_BUTTON_LMASK) != 0 ? 1 : 0;
}

std::uint32_t Argb(Rgb colour) {
  return 0xFF000000U | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) |
         std::uint32_t{colour.b};
}

// SDL's drivers that show nothing to anyone. SDL falls back to them when no
// screen can be reached; a program there would wait for keys that can never
// come, so they count only when asked for by name (as the tests do).
bool Invisible_Driver_Not_Asked_For() {
  const char* const driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return false;
  const char* const asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked == nullptr || std::string_view(asked).find(name) == std::string_view::npos;
}

bool Named_In_Environment(const char* variable) {
  const char* const value = SDL_getenv(variable);
  return value != nullptr && *value != '\0';
}

// Which video drivers SDL may try. One asked for by name (SDL_VIDEODRIVER, or
// the hint) is SDL's business. Otherwise only those whose server the
// environment names, X11 first; with neither named there is nothing to reach,
// and probing every driver would only let a client library print its own
// complaint before our message. Empty: try none.
std::string Drivers_To_Try() {
  const char* const asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return asked;
  std::string drivers;
  if (Named_In_Environment("DISPLAY")) drivers = "x11";
  if (Named_In_Environment("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return drivers;
}

bool Start_Video() {
  if (Drivers_To_Try().empty()) return false;
  // The window waits for keys most of the time: let the screen saver run.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (SDL_GetNumVideoDisplays() < 1 || Invisible_Driver_Not_Asked_For()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // SDL starts text input with the video; it is the door to input-method
  // windows, and characters come from key-downs here.
  SDL_StopTextInput();
  for (const SDL_EventType type : unusedEvents)
    SDL_EventState(type, SDL_IGNORE);
  SDL_SetEventFilter(Drop_Idle_Motion, nullptr);
  return true;
}

// Vsync where the system has it, whichever renderer SDL prefers, and the
// software renderer when nothing else starts: the pixels are the same.
SDL_Renderer* Create_Renderer(SDL_Window& window) {
  for (const Uint32 flags :
       {Uint32{SDL_RENDERER_PRESENTVSYNC}, Uint32{0}, Uint32{SDL_RENDERER_SOFTWARE}}) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, flags)) return renderer;
  }
  return nullptr;
}

}  // namespace

OutputRect Destination_Rect(int outputWidth, int outputHeight, int pageWidth, int pageHeight) {
  if (outputWidth <= 0 || outputHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
  const int scale = std::min(outputWidth / pageWidth, outputHeight / pageHeight);
  int width = pageWidth * scale;
  int height = pageHeight * scale;
  if (scale == 0) {
    // Smaller than the page: shrunk to the limiting side, proportions kept.
    const auto ow = std::int64_t{outputWidth};
    const auto oh = std::int64_t{outputHeight};
    if (ow * pageHeight <= oh * pageWidth) {
      width = outputWidth;
      height = static_cast<int>(ow * pageHeight / pageWidth);
    } else {
      height = outputHeight;
      width = static_cast<int>(oh * pageWidth / pageHeight);
    }
  }
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PagePoint Window_To_Page(double windowX, double windowY, int windowWidth, int windowHeight,
                         int outputWidth, int outputHeight, int pageWidth, int pageHeight) {
  const OutputRect target = Destination_Rect(outputWidth, outputHeight, pageWidth, pageHeight);
  if (windowWidth <= 0 || windowHeight <= 0 || target.width <= 0 || target.height <= 0) return {};
  const double outputX = windowX * outputWidth / windowWidth;
  const double outputY = windowY * outputHeight / windowHeight;
  PagePoint point;
  point.x = (outputX - target.x) * pageWidth / target.width;
  point.y = (outputY - target.y) * pageHeight / target.height;
  point.onPage = point.x >= 0 && point.x < pageWidth && point.y >= 0 && point.y < pageHeight;
  return point;
}

int First_Window_Scale(int usableWidth, int usableHeight, int pageWidth, int pageHeight) {
  if (pageWidth <= 0 || pageHeight <= 0) return 1;
  return std::max(1, std::min(usableWidth / pageWidth, usableHeight / pageHeight));
}

void SdlWindowDeleter::operator()(SDL_Window* window) const {
  const FpTrapsMasked masked;
  SDL_DestroyWindow(window);
}
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
  const FpTrapsMasked masked;
  SDL_DestroyRenderer(renderer);
}
void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
  const FpTrapsMasked masked;
  SDL_DestroyTexture(texture);
}

SdlDisplay::~SdlDisplay() {
  Close();
}

const Adapter* SdlDisplay::Detect() {
  const FpTrapsMasked masked;
  if (!videoStarted_) videoStarted_ = Start_Video();
  return videoStarted_ ? &Vga_Adapter() : nullptr;
}

bool SdlDisplay::Open(const Framebuffer& screen) {
  if (Detect() == nullptr || screen.width <= 0 || screen.height <= 0) return false;
  const FpTrapsMasked masked;
  texture_.reset();
  renderer_.reset();
  window_.reset();

  SDL_Rect usable{0, 0, screen.width, screen.height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screen.width, screen.height};
  const int scale = First_Window_Scale(usable.w, usable.h, screen.width, screen.height);
  window_.reset(SDL_CreateWindow(
      windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * scale,
      screen.height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_.get(), screen.width, screen.height);
  renderer_.reset(Create_Renderer(*window_));
  if (renderer_) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height));
  }
  if (!texture_) {
    renderer_.reset();
    window_.reset();
    return false;
  }
  // Crisp pixels: every page pixel becomes a whole square of output pixels.
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  // Shown only now: a renderer of another kind than the window was made for
  // replaces the system's window, and whoever found the first one (a window
  // manager, a test) would be left holding a window that is gone.
  SDL_ShowWindow(window_.get());
  argb_.assign(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height),
               0xFF000000U);
  pageWidth_ = screen.width;
  pageHeight_ = screen.height;
  // No key can come before the window exists; SDL's queue went with its
  // video at the last Close, and so do keys left from an earlier window.
  Clear_Keys(keys_);
  redrawDue_ = true;
  return true;
}

void SdlDisplay::Close() {
  const FpTrapsMasked masked;
  texture_.reset();
  renderer_.reset();
  window_.reset();
  Clear_Keys(keys_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

unsigned char SdlDisplay::Take_Key(Framebuffer& screen) {
  // Without a window no key can ever come: end the wait as Esc does.
  if (!window_) return keyEscape;
  const FpTrapsMasked masked;
  Handle_Pending_Events();
  Present_If_Needed(screen);
  while (!Key_Pending(keys_)) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      // SDL cannot wait any more (its event queue is gone): ask to quit
      // rather than spin.
      Request_Quit(keys_);
      break;
    }
    Handle_Event(event);
    Handle_Pending_Events();
    Present_If_Needed(screen);
  }
  return Take_Byte(keys_);
}

bool SdlDisplay::Wait_For_Key(Framebuffer& screen, KeyWaitWatch& watch) {
  if (!window_) return true;
  const FpTrapsMasked masked;
  Handle_Pending_Events();
  Present_If_Needed(screen);
  constexpr auto period = static_cast<std::uint64_t>(KeyWaitWatch::lookMilliseconds);
  while (!Key_Pending(keys_)) {
    // The looks keep their pace across waits: keys typed faster than it
    // never keep the watch from being looked at.
    const std::uint64_t now = SDL_GetTicks64();
    if (now - lastWatched_ >= period) {
      lastWatched_ = now;
      if (watch.Look()) return false;
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(period - (now - lastWatched_))) != 0) {
      Handle_Event(event);
      Handle_Pending_Events();
      Present_If_Needed(screen);
    }
  }
  return true;
}

void SdlDisplay::Show_Note(std::string_view note) {
  if (!window_) return;
  const FpTrapsMasked masked;
  const std::string title =
      note.empty() ? std::string(windowTitle) : std::string(windowTitle) + ": " + std::string(note);
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

bool SdlDisplay::Key_Waiting(Framebuffer& screen) {
  if (!window_) return false;
  const FpTrapsMasked masked;
  Handle_Pending_Events();
  Present_If_Needed(screen);
  if (Key_Pending(keys_)) return true;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, pollSleepMilliseconds) != 0) {
    Handle_Event(event);
    Handle_Pending_Events();
    Present_If_Needed(screen);
  }
  return Key_Pending(keys_);
}

void SdlDisplay::Drawing(Framebuffer& screen) {
  if (++drawCalls_ < drawingCallsPerLook || !window_) return;
  drawCalls_ = 0;
  const FpTrapsMasked masked;
  const std::uint64_t now = SDL_GetTicks64();
  if (now - lastShown_ < drawingShowMilliseconds) return;
  lastShown_ = now;
  Handle_Pending_Events();
  // The drawing may go on for minutes: a quit asked for now ends it now.
  if (keys_.quitDue) Halt(0);
  Present_If_Needed(screen);
}

void SdlDisplay::Set_Drag_Sense(DragSense sense) {
  Set_Sense(keys_, sense);
}

void SdlDisplay::Handle_Pending_Events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    Handle_Event(event);
}

void SdlDisplay::Handle_Event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // the last window closed, SIGINT or SIGTERM
      Request_Quit(keys_);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Queue_Key_Event(keys_, event.key) == KeyAction::ToggleFullscreen) Toggle_Fullscreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      Handle_Pointer(event);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Request_Quit(keys_);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Pointer_Up(keys_);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          redrawDue_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redrawDue_ = true;
      break;
    default:
      break;
  }
}

void SdlDisplay::Handle_Pointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      {
        const PagePoint point = On_Page(event.button.x, event.button.y);
        Pointer_Down(keys_, point.x, point.y, point.onPage);
      }
      return;
    case SDL_MOUSEMOTION:
      if (keys_.drag.held) {
        const PagePoint point = On_Page(event.motion.x, event.motion.y);
        Pointer_Move(keys_, point.x, point.y);
      }
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Pointer_Up(keys_);
      return;
    case SDL_MOUSEWHEEL: {
      // A wheel set to scroll "naturally" reports the other way round.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                            : event.wheel.preciseY;
      Wheel_Turned(keys_, notches);
      return;
    }
    default:
      return;
  }
}

PagePoint SdlDisplay::On_Page(int windowX, int windowY) const {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) != 0) return {};
  return Window_To_Page(windowX, windowY, windowWidth, windowHeight, outputWidth, outputHeight,
                        pageWidth_, pageHeight_);
}

void SdlDisplay::Toggle_Fullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawDue_ = true;
}

void SdlDisplay::Present_If_Needed(Framebuffer& screen) {
  if (!screen.visualDirty && !redrawDue_) return;
  if (screen.adapter == nullptr || screen.width <= 0 || screen.height <= 0) return;
  const std::span<const std::uint8_t> page = screen.Visual();
  if (page.size() != argb_.size()) return;  // not the framebuffer this window was opened for
  // A lost texture (a reset device) must be filled anew, so the page is
  // converted on every present: a few hundred microseconds, once per wait.
  const Palette& palette = screen.adapter->palette;
  for (std::size_t i = 0; i < page.size(); ++i)
    argb_[i] = Argb(palette[page[i] % palette.size()]);
  SDL_UpdateTexture(texture_.get(), nullptr, argb_.data(),
                    screen.width * static_cast<int>(sizeof(std::uint32_t)));

  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight) != 0) return;
  const OutputRect target =
      Destination_Rect(outputWidth, outputHeight, screen.width, screen.height);
  const SDL_Rect destination{target.x, target.y, target.width, target.height};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0xFF);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &destination);
  SDL_RenderPresent(renderer_.get());
  lastShown_ = SDL_GetTicks64();
  screen.visualDirty = false;
  redrawDue_ = false;
}
