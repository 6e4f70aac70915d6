// The hidden-line view as Redraw_All draws it, watched and not: each
// iteration draws once with nobody watching and once with the watcher, and
// reports the watched drawing's time over the unwatched one's. Nobody
// watching is the program itself, whose painter has no step to tell.
#include <chrono>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "hidden/paint_observer.h"
#include "hidden/painter.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/store.h"
#include "tests/support/meshes.h"
#include "tests/support/viewer_start.h"
#include "viewer/paint_steps.h"
#include "viewer/paint_trace.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Watcher : int { nobody, silent, trace, steps };

// Takes every event and does nothing with it: what watching itself costs.
class Silent final : public PaintObserver {};

double Seconds_To_Draw(const std::vector<SceneObject*>& objects) {
  ClearDevice();
  const auto start = Clock::now();
  Draw_Hidden_Objects(objects);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Measure(benchmark::State& state, const std::vector<SceneObject*>& objects) {
  Silent quiet;
  long lines = 0;
  PaintTrace traced([&](std::string_view line) { lines += line.empty() ? 0 : 1; });
  // The web page's panel: the steps with their trace lines.
  PaintSteps steps;
  PaintTrace stepTrace([&](std::string_view line) { steps.Take_Trace_Line(line); });
  BothObservers panel(stepTrace, steps);
  PaintObserver* const watchers[] = {nullptr, &quiet, &traced, &panel};
  PaintObserver* const watcher = watchers[state.range(0)];
  double unwatched = 0;
  double watched = 0;
  while (state.KeepRunning()) {
    Watch_Painter(nullptr);
    unwatched += Seconds_To_Draw(objects);
    Watch_Painter(watcher);
    const double seconds = Seconds_To_Draw(objects);
    watched += seconds;
    state.SetIterationTime(seconds);
  }
  Watch_Painter(nullptr);
  state.counters["unwatchedMs"] =
      benchmark::Counter(unwatched * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["overUnwatched"] = unwatched > 0 ? watched / unwatched : 0;
  if (watcher == &traced) {
    state.counters["traceLines"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
  }
}

// Each scene with every watcher, timed by hand.
void Every_Watcher(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("watcher")->Arg(nobody)->Arg(silent)->Arg(trace)->Arg(steps);
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_HiddenView_Watched_DemoScene(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  Measure(state, Scene_Objects());
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_HiddenView_Watched_DemoScene)->Apply(Every_Watcher);

// A globe of 4,096 faces seen from the start eye.
void BM_HiddenView_Watched_Sphere(benchmark::State& state) {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  SceneObject sphere;
  Add_Sphere(sphere, {0, 0, 0}, 20, 64);
  Measure(state, {&sphere});
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_HiddenView_Watched_Sphere)->Apply(Every_Watcher);

}  // namespace
