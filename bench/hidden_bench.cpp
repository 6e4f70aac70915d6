// Draw_Hidden for the demo scene, for generated scenes of many small solids
// and for spheres of 4k to 256k faces, each against the tests' depth-buffer
// rendering of the same faces at the same resolution, measured in the same
// iteration: the ratio shows what the painter costs as the scenes grow.
//
// The depth buffer, the scene makers and the viewer's start are the tests'
// own, from the support library that both link.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/measure_hidden.h"
#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/painter.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/store.h"
#include "tests/support/meshes.h"
#include "tests/support/plain_painter.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"

namespace {

void BM_DrawHidden_DemoScene(benchmark::State& state, Painter paint) {
  Measure_Scene(state, {}, paint);
}
BENCHMARK_CAPTURE(BM_DrawHidden_DemoScene, Indexed, nullptr)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The same with the plain scan, which compares the head with every face.
BENCHMARK_CAPTURE(BM_DrawHidden_DemoScene, PlainScan, &Draw_Hidden_Plainly)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Many small cubes spread over the view: about state.range(0) faces.
void BM_DrawHidden_Cubes(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  SceneObject cubes;
  Random random(42);
  Add_Cubes(cubes, static_cast<int>(state.range(0) / 6), random);
  Measure_Hidden(state, {&cubes});
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_DrawHidden_Cubes)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A globe of radius 20 about the origin, seen from the start eye: the
// painter at mesh scale, state.range(0) segments round, their square faces.
void BM_DrawHidden_Sphere(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  SceneObject sphere;
  Add_Sphere(sphere, {0, 0, 0}, 20, static_cast<int>(state.range(0)));
  Measure_Hidden(state, {&sphere});
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_DrawHidden_Sphere)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
