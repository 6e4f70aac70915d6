// The viewer's costs on the memory display: from start to the first picture,
// one move of a solid (erase, move, draw again), one full redraw.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "scene/draw.h"
#include "viewer/commands.h"
#include "viewer/object_table.h"
#include "viewer/viewer.h"

namespace {

// Runs the viewer until it asks for a key that the script does not have:
// start-up is done, the first picture drawn and the status line shown.
void Start(MemoryDisplay& display, const char* keys) {
  Reset_Graphics();
  display.Push_Keys(keys);
  Use_Display(display);
  try {
    Run_Viewer();
  } catch (const ScriptEnded&) {
  } catch (const ProgramExit&) {
  }
}

void BM_StartToFirstPicture(benchmark::State& state) {
  while (state.KeepRunning()) {
    MemoryDisplay display("vga");
    Start(display, "");
    benchmark::DoNotOptimize(Screen().Visual().data());
  }
  Reset_Graphics();
}
BENCHMARK(BM_StartToFirstPicture)->Unit(benchmark::kMicrosecond);

// As the key loop does for an arrow key with the house selected: erase it,
// move it a step (right, then back left), draw it again.
void BM_MoveOneSolid(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start(display, "4");
  SceneObject& house = *Object_Table()[4].solid;
  Real step = 1;
  while (state.KeepRunning()) {
    Erase_Object(house);
    Move_Slot(4, step, 0, 0);
    Redraw_Object(house);
    step = -step;
  }
  Reset_Graphics();
}
BENCHMARK(BM_MoveOneSolid)->Unit(benchmark::kMicrosecond);

// The same for the hemisphere, the solid with the most edges.
void BM_MoveHemisphere(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start(display, "2");
  SceneObject& hemisphere = *Object_Table()[2].solid;
  Real step = 1;
  while (state.KeepRunning()) {
    Erase_Object(hemisphere);
    Move_Slot(2, step, 0, 0);
    Redraw_Object(hemisphere);
    step = -step;
  }
  Reset_Graphics();
}
BENCHMARK(BM_MoveHemisphere)->Unit(benchmark::kMicrosecond);

// A full redraw as the key loop makes it: clear the page, draw every solid.
void BM_FullRedraw(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start(display, "");
  while (state.KeepRunning()) {
    ClearDevice();
    Redraw_All();
  }
  Reset_Graphics();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
