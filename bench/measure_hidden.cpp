/*
 * Runs a hidden-line drawing and a depth-buffer rendering back to back in each iteration and
 * publishes their times and counters on the benchmark state. The scene entry point starts a viewer
 * on a memory display, hands the scene's objects to the measuring function and closes the graphics
 * afterwards. That function reads the current view settings, so graphics must be running before it
 * is called. Only the drawing's time is set as iteration time, so benchmarks must be registered
 * with UseManualTime.
 */
#include "bench/measure_hidden.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/viewer_start.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts only this thread's processor time, so waiting and work on other threads are left out.
double Thread_Seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void Measure_Hidden(benchmark::State& state, const std::vector<SceneObject*>& objects,
                    Painter paint) {
  ViewPortType port;
  GetViewSettings(port);
  // Both port bounds are inclusive: 0 to 639 gives 640 pixels.
  const int width = port.x2 - port.x1 + 1;
  const int height = port.y2 - port.y1 + 1;
  const std::vector<const Polygon*> faces = All_Faces(objects);
  PaintCounts counts;
  double hiddenSeconds = 0;
  double hiddenCpuSeconds = 0;
  double depthSeconds = 0;
  while (state.KeepRunning()) {
    // Clearing comes before the clock starts, so it isn't timed.
    ClearDevice();
    const auto start = Clock::now();
    const double cpuStart = Thread_Seconds();
    // Starting afresh keeps the counters to one drawing instead of a sum that grows with the
    // iterations.
    counts = PaintCounts{};
    if (paint == nullptr) {
      // As the program draws: the faces collected straight into the drawing.
      Draw_Hidden_Objects(objects, counts);
    } else {
      FaceList list;
      for (SceneObject* obj : objects)
        Collect_Faces(list, *obj);
      paint(std::move(list), counts);
    }
    hiddenCpuSeconds += Thread_Seconds() - cpuStart;
    // One reading ends the drawing's interval and starts the depth buffer's.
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
  state.counters["hiddenCpuMs"] =
      benchmark::Counter(hiddenCpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["depthBufferMs"] =
      benchmark::Counter(depthSeconds * 1e3, benchmark::Counter::kAvgIterations);
  // A ratio of sums: drawings of 3 and 5 ms against renderings of 2 and 2 ms give 8 / 4 = 2.
  state.counters["hiddenOverDepthBuffer"] = depthSeconds > 0 ? hiddenSeconds / depthSeconds : 0;
}

void Measure_Scene(benchmark::State& state, std::span<const Model> models, Painter paint) {
  MemoryDisplay display("vga");
  Start_Viewer(display, models);
  Measure_Hidden(state, Scene_Objects(), paint);
  CloseGraph();
  Reset_Graphics();
}
