/*
 * Holds the one graphics state record and the helpers through which drawing operations use it. An
 * operation such as Line first asks Drawing_Ready, cuts to Drawing_Clip and ends in Mark_Drawn,
 * which tells the display. Use_Display has to come before InitGraph, since without it detection
 * finds no adapter.
 */
#include "platform/graphics_state.h"

#include "platform/memory_display.h"

namespace {

// The display before Use_Display: no adapter, no window, no keys.
class NoDisplay final : public Display {
 public:
  const Adapter* Detect() override { return nullptr; }
  bool Open(const Framebuffer& /*screen*/) override { return false; }
  void Close() override {}
  // No key can ever arrive here, so waiting or polling ends by exception instead of going on
  // forever.
  unsigned char Take_Key(Framebuffer& /*screen*/) override { throw ScriptEnded{}; }
  bool Key_Waiting(Framebuffer& /*screen*/) override { throw ScriptEnded{}; }
};

NoDisplay noDisplay;

GraphicsState graphicsState;

}  // namespace

GraphicsState& Graphics() {
  return graphicsState;
}

const FillPattern& Fill_Bits(const GraphicsState& state) {
  return state.fillShade >= 0 ? Shade_Pattern(state.fillShade) : Fill_Pattern(state.fillPattern);
}

void Use_Display(Display& display) {
  graphicsState.display = &display;
}

Display& Current_Display() {
  return graphicsState.display != nullptr ? *graphicsState.display : noDisplay;
}

void Reset_Graphics() {
  // Unlike Stop_Mode this forgets the display too, so Use_Display is needed again.
  graphicsState = GraphicsState{};
}

const Framebuffer& Screen() {
  return graphicsState.screen;
}

ClipRect Drawing_Clip(const GraphicsState& state) {
  if (state.viewport.clip) {
    return {state.viewport.x1, state.viewport.y1, state.viewport.x2, state.viewport.y2};
  }
  // Before InitGraph the sizes are 0, which makes right and bottom -1: an empty rectangle.
  return {0, 0, state.screen.width - 1, state.screen.height - 1};
}

bool Drawing_Ready(GraphicsState& state) {
  if (state.started) return true;
  state.lastError = grNoInitGraph;
  return false;
}

void Mark_Drawn(GraphicsState& state) {
  // Drawing on a hidden page leaves the shown one valid, but the display is told either way.
  if (state.screen.activePage == state.screen.visualPage) state.screen.visualDirty = true;
  Current_Display().Drawing(state.screen);
}

int Adapter_Colour(const GraphicsState& state, int colour) {
  // Every adapter has a power of two of colours, so the low bits are a colour
  // it has: 15 is white on the two-colour adapters, as their maximum is.
  const int colours = state.screen.adapter != nullptr ? state.screen.adapter->colours : 16;
  // With 2 colours 15 & 1 gives 1; with 16, 17 & 15 gives 1.
  return colour & (colours - 1);
}

bool Recording() {
  return Current_Display().Recording();
}

CallLine& CallLine::Int(long long value) {
  text_ += ' ';
  text_ += std::to_string(value);
  return *this;
}

CallLine& CallLine::Text(std::string_view text) {
  text_ += " \"";
  for (const char c : text) {
    if (c == '"' || c == '\\') text_ += '\\';
    text_ += c;
  }
  text_ += '"';
  return *this;
}

CallLine& CallLine::Returns() {
  text_ += " ->";
  return *this;
}

void CallLine::Send() {
  Current_Display().Record(text_);
}
