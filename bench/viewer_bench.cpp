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
  Run_Viewer_To_End();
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

// As the key loop does for an arrow key with a solid selected: erase it,
// move it a step (right, then back left), draw it again. The house, and the
// hemisphere, the solid with the most edges.
void BM_MoveOneSolid(benchmark::State& state) {
  const auto slot = static_cast<std::int16_t>(state.range(0));
  MemoryDisplay display("vga");
  const char selectKey[] = {static_cast<char>('0' + slot), '\0'};
  Start(display, selectKey);
  SceneObject& solid = *Object_Table()[static_cast<std::size_t>(slot)].solid;
  state.SetLabel(Object_Table()[static_cast<std::size_t>(slot)].name);
  Real step = 1;
  while (state.KeepRunning()) {
    Erase_Object(solid);
    Move_Slot(slot, step, 0, 0);
    Redraw_Object(solid);
    step = -step;
  }
  Reset_Graphics();
}
BENCHMARK(BM_MoveOneSolid)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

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
