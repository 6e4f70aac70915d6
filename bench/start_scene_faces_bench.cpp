// The raster's share of the start scene's hidden-line view: the view's own
// fills (colour, fill style and FillPoly of every face, outline included)
// replayed from its call record without the painter, per view and as a
// multiple of one memset of a page in the same run.
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "hidden/painter.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/viewer_start.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FaceCall {
  int colour;
  int pattern;
  int fillColour;
  std::vector<PointType> corners;
};

// The faces of one hidden-line view of the start scene, as it painted them.
std::vector<FaceCall> Start_Scene_Faces(MemoryDisplay& display) {
  Start_Viewer(display);
  display.Clear_Calls();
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
  return faces;
}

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

void BM_StartSceneFaces(benchmark::State& state) {
  MemoryDisplay recorder("vga");
  const std::vector<FaceCall> faces = Start_Scene_Faces(recorder);
  MemoryDisplay display("vga");
  Start_Viewer(display);
  const double floor = Memset_Page_Nanoseconds();
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const FaceCall& face : faces) {
      SetColor(face.colour);
      SetFillStyle(face.pattern, face.fillColour);
      FillPoly(static_cast<int>(face.corners.size()), face.corners.data());
    }
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    total += elapsed.count();
  }
  state.counters["faces"] = static_cast<double>(faces.size());
  state.counters["x_memset"] = total / static_cast<double>(state.iterations()) / floor;
  CloseGraph();
  Reset_Graphics();
}
BENCHMARK(BM_StartSceneFaces)->Unit(benchmark::kMicrosecond);

}  // namespace
