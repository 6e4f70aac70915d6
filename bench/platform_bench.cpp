// The raster against the physical floor: filling the 640 x 460 scene viewport
// (solid and hatched), drawing 10,000 random lines and the start scene's
// faces, each reported as a multiple of one memset of a whole page measured
// in the same run.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "hidden/painter.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/viewer_start.h"

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds of one memset of a 640 x 480 page: the best of many rounds,
// so that the floor is the machine's, not a disturbance's.
double Memset_Page_Nanoseconds() {
  std::vector<std::uint8_t> page(640 * 480);
  double best = 1e300;
  for (int round = 0; round < 20; ++round) {
    constexpr int repeats = 50;
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
      std::memset(page.data(), i & 0xFF, page.size());
      benchmark::DoNotOptimize(page.data());
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    best = std::min(best, elapsed.count() / repeats);
  }
  return best;
}

// Graphics on a VGA in memory, with the scene viewport of the viewer.
class RasterBench {
 public:
  RasterBench() {
    Reset_Graphics();
    Use_Display(display_);
    int driver = 0;
    int mode = 0;
    InitGraph(driver, mode, "");
    SetViewPort(0, 20, 639, 479, true);
  }
  ~RasterBench() { Reset_Graphics(); }
  RasterBench(const RasterBench&) = delete;
  RasterBench& operator=(const RasterBench&) = delete;

 private:
  MemoryDisplay display_{"vga"};
};

// Runs one operation per iteration and reports its time over memset's.
template <typename Operation>
void Measure_Against_Memset(benchmark::State& state, Operation operation) {
  const double floor = Memset_Page_Nanoseconds();
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    operation();
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    total += elapsed.count();
  }
  state.counters["memset_ns"] = floor;
  state.counters["x_memset"] = total / static_cast<double>(state.iterations()) / floor;
}

void Fill_Scene_Viewport(benchmark::State& state, int pattern) {
  const RasterBench graphics;
  SetFillStyle(pattern, 9);
  SetColor(15);
  const PointType viewport[] = {{0, 0}, {639, 0}, {639, 459}, {0, 459}};
  Measure_Against_Memset(state, [&] { FillPoly(4, viewport); });
}

void BM_MemsetPage(benchmark::State& state) {
  std::vector<std::uint8_t> page(640 * 480);
  Measure_Against_Memset(state, [&] {
    std::memset(page.data(), 7, page.size());
    benchmark::DoNotOptimize(page.data());
  });
}
BENCHMARK(BM_MemsetPage);

void BM_SolidFillSceneViewport(benchmark::State& state) {
  Fill_Scene_Viewport(state, solidFill);
}
BENCHMARK(BM_SolidFillSceneViewport);

void BM_HatchedFillSceneViewport(benchmark::State& state) {
  constexpr int heavyCrossHatch = 8;
  Fill_Scene_Viewport(state, heavyCrossHatch);
}
BENCHMARK(BM_HatchedFillSceneViewport);

void BM_TenThousandRandomLines(benchmark::State& state) {
  const RasterBench graphics;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(-100, 739);
  std::uniform_int_distribution<int> y(-100, 559);
  std::vector<PointType> ends(20000);
  for (PointType& end : ends)
    end = {x(random), y(random)};
  Measure_Against_Memset(state, [&] {
    for (std::size_t i = 0; i < ends.size(); i += 2) {
      SetColor(static_cast<int>(i & 15));
      Line(ends[i].x, ends[i].y, ends[i + 1].x, ends[i + 1].y);
    }
  });
}
BENCHMARK(BM_TenThousandRandomLines)->Unit(benchmark::kMillisecond);

struct FaceCall {
  int colour;
  int pattern;
  int fillColour;
  std::vector<PointType> corners;
};

// The faces of one hidden-line view of the start scene, as it painted them:
// colour, fill style and corners of each FillPoly.
std::vector<FaceCall> Start_Scene_Faces() {
  MemoryDisplay display("vga");
  Start_Viewer(display);
  display.Start_Recording();
  Draw_Hidden_Objects(Scene_Objects());
  std::vector<FaceCall> faces;
  FaceCall next{};
  for (const std::string& call : display.Calls()) {
    std::istringstream words(call);
    std::string name;
    words >> name;
    if (name == "SetColor") words >> next.colour;
    if (name == "SetFillStyle") words >> next.pattern >> next.fillColour;
    if (name != "FillPoly") continue;
    int count = 0;
    words >> count;
    next.corners.resize(static_cast<std::size_t>(count));
    for (PointType& p : next.corners)
      words >> p.x >> p.y;
    faces.push_back(next);
  }
  Reset_Graphics();
  return faces;
}

// The raster's share of the start scene's hidden-line view: its fills,
// outlines included, replayed without the painter.
void BM_StartSceneFaces(benchmark::State& state) {
  const std::vector<FaceCall> faces = Start_Scene_Faces();
  const RasterBench graphics;
  Measure_Against_Memset(state, [&] {
    for (const FaceCall& face : faces) {
      SetColor(face.colour);
      SetFillStyle(face.pattern, face.fillColour);
      FillPoly(static_cast<int>(face.corners.size()), face.corners.data());
    }
  });
  state.counters["faces"] = static_cast<double>(faces.size());
}
BENCHMARK(BM_StartSceneFaces)->Unit(benchmark::kMicrosecond);

}  // namespace
