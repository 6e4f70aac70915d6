// Draw_Hidden for the demo scene and for generated scenes of many small
// solids, each against the tests' depth-buffer rendering of the same faces at
// the same resolution, measured in the same iteration: the ratio shows what
// the painter's pairwise comparisons cost as the scenes grow.
//
// The depth buffer, the scene makers and the viewer's start are the tests'
// own, from the support library that both link.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/painter.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/store.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/meshes.h"
#include "tests/support/plain_painter.h"
#include "tests/support/random_scenes.h"
#include "tests/support/viewer_start.h"

namespace {

using Clock = std::chrono::steady_clock;

// A painter's entry point: the program's own, or the plain scan of the tests.
using Painter = void (*)(FaceList list, PaintCounts& counts);
const Painter programPainter = static_cast<Painter>(&Draw_Hidden);

// One hidden-line drawing of the objects (timed by the benchmark), then the
// depth buffer of the same faces (timed here), with the counters of both.
void Measure(benchmark::State& state, const std::vector<SceneObject*>& objects,
             Painter paint = programPainter) {
  ViewPortType port;
  GetViewSettings(port);
  const int width = port.x2 - port.x1 + 1;
  const int height = port.y2 - port.y1 + 1;
  const std::vector<const Polygon*> faces = All_Faces(objects);
  PaintCounts counts;
  double hiddenSeconds = 0;
  double depthSeconds = 0;
  while (state.KeepRunning()) {
    ClearDevice();
    const auto start = Clock::now();
    FaceList list;
    for (SceneObject* obj : objects)
      Collect_Faces(list, *obj);
    counts = PaintCounts{};
    paint(std::move(list), counts);
    const auto painted = Clock::now();
    const DepthPicture depth = Render_Depth_Buffer(faces, width, height, PairCounts::skipped);
    benchmark::DoNotOptimize(depth.picture.pixels.data());
    const auto rendered = Clock::now();
    const double hidden = std::chrono::duration<double>(painted - start).count();
    state.SetIterationTime(hidden);
    hiddenSeconds += hidden;
    depthSeconds += std::chrono::duration<double>(rendered - painted).count();
  }
  state.counters["faces"] = static_cast<double>(faces.size());
  state.counters["comparisons"] = static_cast<double>(counts.comparisons);
  state.counters["overlapTests"] = static_cast<double>(counts.overlapTests);
  state.counters["moves"] = static_cast<double>(counts.moves);
  state.counters["splits"] = static_cast<double>(counts.splitsOfQ + counts.splitsOfP);
  state.counters["forcedPaints"] = static_cast<double>(counts.forcedPaints);
  state.counters["drawn"] = static_cast<double>(counts.drawn);
  state.counters["comparisonsPerFace"] =
      faces.empty() ? 0
                    : static_cast<double>(counts.comparisons) / static_cast<double>(faces.size());
  state.counters["depthBufferMs"] =
      benchmark::Counter(depthSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["hiddenOverDepthBuffer"] = depthSeconds > 0 ? hiddenSeconds / depthSeconds : 0;
}

void BM_DrawHidden_DemoScene(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  std::vector<SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  Measure(state, objects);
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_DrawHidden_DemoScene)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the plain scan, which compares the head with every face.
void BM_DrawHidden_DemoScene_PlainScan(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  std::vector<SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  Measure(state, objects, &Draw_Hidden_Plainly);
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_DrawHidden_DemoScene_PlainScan)->UseManualTime()->Unit(benchmark::kMillisecond);

// Many small cubes spread over the view: about state.range(0) faces.
void BM_DrawHidden_Cubes(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  SceneObject cubes;
  Random random(42);
  Add_Cubes(cubes, static_cast<int>(state.range(0) / 6), random);
  Measure(state, {&cubes});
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
  Measure(state, {&sphere});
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
