// Starting and stopping graphics, and what the running mode reports.
#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace {

// The state of a freshly started mode: the whole screen as the viewport with
// clipping on, drawing in the highest colour, solid lines, solid fill.
void Start_Mode(GraphicsState& state, const Adapter& adapter) {
  Framebuffer& screen = state.screen;
  screen.adapter = &adapter;
  screen.width = adapter.width;
  screen.height = adapter.height;
  const auto pageSize = static_cast<std::size_t>(adapter.width) * adapter.height;
  for (int page = 0; page < 2; ++page) {
    // Pages start filled with colour 0. A page the adapter lacks gets size 0, so with one page
    // pages[1] holds no pixels and must not be indexed.
    screen.pages[page].assign(page < adapter.pages ? pageSize : 0, 0);
  }
  screen.activePage = 0;
  screen.visualPage = 0;
  screen.visualDirty = true;
  state.viewport = {0, 0, adapter.width - 1, adapter.height - 1, true};
  // Colours count from 0, so an adapter with 16 of them starts drawing in 15.
  state.colour = adapter.colours - 1;
  state.line = {solidLine, 0xFFFF, 1};
  state.linePattern = 0xFFFF;
  state.fillPattern = solidFill;
  state.fillColour = adapter.colours - 1;
  // With -1 no dither is in force and Fill_Bits uses fillPattern; 0 would be a real shade.
  state.fillShade = -1;
  state.fillBack = 0;
  state.currentX = 0;
  state.currentY = 0;
  state.started = true;
}

// Everything but the display and the last error back as before InitGraph.
void Stop_Mode(GraphicsState& state) {
  Display* const display = state.display;
  const int lastError = state.lastError;
  // Replacing the whole record also empties the pages and nulls the adapter, hence the two values
  // saved above.
  state = GraphicsState{};
  state.display = display;
  state.lastError = lastError;
}

}  // namespace

void InitGraph(int& driver, int& mode, std::string_view path) {
  GraphicsState& state = Graphics();
  // driver and mode are overwritten with the results below, so the checks and the call record use
  // copies.
  const int driverAsked = driver;
  const int modeAsked = mode;
  // A restart ends the running mode even if this call then fails; while recording, a CloseGraph
  // line precedes the InitGraph one.
  if (state.started) CloseGraph();

  Display& display = Current_Display();
  const Adapter* const adapter = display.Detect();
  int error = grOk;
  if (adapter == nullptr || (driverAsked != 0 && driverAsked != adapter->number)) {
    error = grNotDetected;  // only the detected adapter is there, if any
  } else if (driverAsked != 0 && modeAsked != 0) {
    // With driver 0 the mode asked for is ignored; the detected adapter's own number with mode 2
    // gives -10.
    error = grInvalidMode;  // each adapter has the one mode 0
  } else {
    // The mode is set up before Open because the display is handed the finished framebuffer; if
    // Open refuses, Stop_Mode takes it back.
    Start_Mode(state, *adapter);
    if (!display.Open(state.screen)) {
      Stop_Mode(state);
      error = grNotDetected;
    }
  }
  state.lastError = error;
  driver = error == grOk ? adapter->number : error;
  mode = 0;
  if (Recording()) {
    CallLine("InitGraph")
        .Int(driverAsked)
        .Int(modeAsked)
        .Text(path)
        .Returns()
        .Int(driver)
        .Int(mode)
        .Send();
  }
}

void DetectGraph(int& driver, int& mode) {
  GraphicsState& state = Graphics();
  // While graphics run, the answer is the adapter in use, without asking the display again.
  const Adapter* const adapter = state.started ? state.screen.adapter : Current_Display().Detect();
  if (adapter == nullptr) {
    driver = grNotDetected;
    state.lastError = grNotDetected;
  } else {
    driver = adapter->number;
  }
  mode = 0;
  if (Recording()) CallLine("DetectGraph").Returns().Int(driver).Int(mode).Send();
}

void CloseGraph() {
  GraphicsState& state = Graphics();
  // Recorded ahead of the started check, so a call with nothing to close appears too.
  if (Recording()) CallLine("CloseGraph").Send();
  if (!state.started) return;
  // The display closes while the framebuffer still has its pages; Stop_Mode then drops them.
  Current_Display().Close();
  Stop_Mode(state);
}

int GraphResult() {
  GraphicsState& state = Graphics();
  const int result = state.lastError;
  state.lastError = grOk;
  if (Recording()) CallLine("GraphResult").Returns().Int(result).Send();
  return result;
}

int GetMaxX() {
  const Framebuffer& screen = Graphics().screen;
  // The highest coordinate, not the size: a width of 640 gives 639.
  const int result = screen.adapter != nullptr ? screen.width - 1 : 0;
  if (Recording()) CallLine("GetMaxX").Returns().Int(result).Send();
  return result;
}

int GetMaxY() {
  const Framebuffer& screen = Graphics().screen;
  const int result = screen.adapter != nullptr ? screen.height - 1 : 0;
  if (Recording()) CallLine("GetMaxY").Returns().Int(result).Send();
  return result;
}

int GetMaxColor() {
  const Framebuffer& screen = Graphics().screen;
  const int result = screen.adapter != nullptr ? screen.adapter->colours - 1 : 0;
  if (Recording()) CallLine("GetMaxColor").Returns().Int(result).Send();
  return result;
}

void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp) {
  // Before graphics start the pixels are taken as square.
  const Adapter* const adapter = Graphics().screen.adapter;
  xasp = adapter != nullptr ? adapter->xAspect : 10000;
  yasp = adapter != nullptr ? adapter->yAspect : 10000;
  if (Recording()) CallLine("GetAspectRatio").Returns().Int(xasp).Int(yasp).Send();
}
