// solids in a web page: the viewer on the canvas display. When it ends (Q,
// Esc, a failed start, a stop of the hidden-line remover) the page says so
// and offers to start it again, from the state of a fresh load.
#include <cstdio>

#include <emscripten.h>

#include "platform/browser/web_display.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "viewer/viewer.h"

namespace {

EM_JS(void, Web_Program_Ended, (int code), {
  if (Module["onProgramEnded"]) Module["onProgramEnded"](code);
});

// Resolves when the page asks for a new run (its "start again" button).
EM_ASYNC_JS(void, Web_Wait_For_Restart, (), {
  await new Promise(function(resolve) { Module["restart"] = resolve; });
  Module["restart"] = null;
});

int Run_Once(WebDisplay& display) {
  Reset_Graphics();
  Use_Display(display);
  const int code = Run_Viewer_To_End().exitCode;
  // However it ended, the canvas is the page's again (a no-op when the
  // program closed graphics itself).
  CloseGraph();
  return code;
}

}  // namespace

int main() {
  // Does nothing here: WebAssembly has no floating-point traps.
  Enable_Fp_Traps();
  WebDisplay display;
  for (;;) {
    const int code = Run_Once(display);
    std::fflush(stdout);  // the text screen's last line before the page's
    Web_Program_Ended(code);
    Web_Wait_For_Restart();
  }
}
