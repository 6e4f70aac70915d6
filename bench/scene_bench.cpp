// The library's drawing costs on the memory display, on the demo scene as the
// viewer builds it: projecting a vertex, drawing the hemisphere, a full
// wire-frame redraw, and that redraw against clearing the page.
#include <chrono>
#include <cstddef>

#include <benchmark/benchmark.h>

#include "geometry/view.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/support/viewer_start.h"
#include "viewer/object_table.h"

namespace {

constexpr std::size_t hemisphereSlot = 2;

// Graphics on a VGA page in memory and the demo scene built, as at start-up.
class DemoScene {
 public:
  DemoScene() { Start_Viewer(display_); }
  ~DemoScene() { Reset_Graphics(); }
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

 private:
  MemoryDisplay display_{"vga"};
};

std::size_t Vertex_Count() {
  std::size_t count = 0;
  for (const auto& obj : Object_List()) {
    for ([[maybe_unused]] const Vertex& v : obj->vertices)
      ++count;
  }
  return count;
}

void BM_ProjectPoint(benchmark::State& state) {
  const DemoScene scene;
  const std::size_t vertices = Vertex_Count();
  while (state.KeepRunning()) {
    for (const auto& obj : Object_List()) {
      for (Vertex& v : obj->vertices) {
        v.projected = v.world;
        Project_Point(v.projected);
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vertices));
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_ProjectPoint);

void BM_DrawObjectHemisphere(benchmark::State& state) {
  const DemoScene scene;
  SceneObject& hemisphere = *Object_Table()[hemisphereSlot].solid;
  while (state.KeepRunning()) {
    Draw_Object(hemisphere);
    benchmark::DoNotOptimize(Screen().pages[0].data());
  }
  std::size_t edges = 0;
  for ([[maybe_unused]] const Edge& e : hemisphere.edges)
    ++edges;
  state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(BM_DrawObjectHemisphere)->Unit(benchmark::kMicrosecond);

void BM_RedrawAllWireFrame(benchmark::State& state) {
  const DemoScene scene;
  while (state.KeepRunning()) {
    Redraw_All();
    benchmark::DoNotOptimize(Screen().pages[0].data());
  }
}
BENCHMARK(BM_RedrawAllWireFrame)->Unit(benchmark::kMicrosecond);

void BM_ClearDevice(benchmark::State& state) {
  const DemoScene scene;
  while (state.KeepRunning()) {
    ClearDevice();
    benchmark::DoNotOptimize(Screen().pages[0].data());
  }
}
BENCHMARK(BM_ClearDevice)->Unit(benchmark::kMicrosecond);

// A full redraw as the viewer does it, clear then draw, with each half timed
// in the same iterations: the ratio is the redraw's cost in page clears.
void BM_FullRedrawOverClearDevice(benchmark::State& state) {
  const DemoScene scene;
  using Clock = std::chrono::steady_clock;
  Clock::duration clearing{};
  Clock::duration drawing{};
  while (state.KeepRunning()) {
    const Clock::time_point start = Clock::now();
    ClearDevice();
    benchmark::DoNotOptimize(Screen().pages[0].data());
    const Clock::time_point cleared = Clock::now();
    Redraw_All();
    benchmark::DoNotOptimize(Screen().pages[0].data());
    const Clock::time_point drawn = Clock::now();
    clearing += cleared - start;
    drawing += drawn - cleared;
  }
  state.counters["redraw_per_clear"] = std::chrono::duration<double>(drawing).count() /
                                       std::chrono::duration<double>(clearing).count();
}
BENCHMARK(BM_FullRedrawOverClearDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
