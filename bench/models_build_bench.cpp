// Model files into the store: reading and building bunny00.off (75,408
// faces, from Debian's libcgal-demo data, fetched when the benchmark runs)
// against reading the same file's bytes in the same run; and the peak memory
// of building a synthetic mesh of 2,000,000 faces.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/cgal_meshes.h"
#include "hidden/library.h"
#include "models/ear_clipping.h"
#include "models/load_models.h"
#include "models/read_model.h"
#include "platform/display.h"
#include "platform/memory_display.h"
#include "viewer/viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The bunny; empty when the package cannot be fetched.
std::string Bunny_Path() {
  static const std::string path = [] {
    const std::string folder = Cgal_Mesh_Folder();
    return folder.empty() ? folder : folder + "/bunny00.off";
  }();
  return path;
}

// The file's bytes in one read, as a reader that takes the whole file would.
std::string File_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The baseline: the fastest of a few reads of the file's bytes, in seconds.
double Bytes_Seconds(const std::string& path) {
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(File_Bytes(path).size());
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Runs body once an iteration, timing it by hand, and reports its time as a
// ratio to reading the file's bytes.
template <typename Body>
void Against_Bytes(benchmark::State& state, const std::string& path, Body body) {
  if (path.empty()) {
    state.SkipWithError("bunny00.off: libcgal-demo cannot be fetched (offline?)");
    return;
  }
  const double bytes = Bytes_Seconds(path);
  double total = 0;
  while (state.KeepRunning()) {
    const Clock::time_point start = Clock::now();
    body();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["x_bytes"] = total / static_cast<double>(state.iterations()) / bytes;
  state.counters["bytes_ms"] = bytes * 1000;
}

void BM_BunnyBytes(benchmark::State& state) {
  const std::string path = Bunny_Path();
  Against_Bytes(state, path, [&] { benchmark::DoNotOptimize(File_Bytes(path).size()); });
}
BENCHMARK(BM_BunnyBytes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BunnyRead(benchmark::State& state) {
  const std::string path = Bunny_Path();
  Against_Bytes(state, path, [&] {
    Mesh mesh;
    std::string message;
    if (!Read_Model_File(path, mesh, message)) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(mesh.corners.data());
  });
}
BENCHMARK(BM_BunnyRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's start with the bunny, on the memory display: the file read,
// placed and cut, the viewer started, the model built and drawn as a
// wire-frame while it is built, the status line drawn.
void BM_BunnyReadAndBuild(benchmark::State& state) {
  const std::string path = Bunny_Path();
  Against_Bytes(state, path, [&] {
    std::vector<Model> models;
    std::string message;
    std::vector<std::string> warnings;
    if (!Load_Model_Files(std::vector<std::string>{path}, models, message, warnings)) {
      state.SkipWithError(message.c_str());
      return;
    }
    MemoryDisplay display("vga");
    Reset_Graphics();
    Use_Display(display);
    benchmark::DoNotOptimize(Run_Viewer_To_End(models).ended);
    Reset_Graphics();
  });
}
BENCHMARK(BM_BunnyReadAndBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap in use, counted by the allocation functions below while asked
// to: the peak of what the program's own data holds, whatever the earlier
// benchmarks left to the allocator (resident memory would hide reuse).
struct HeapCount {
  std::atomic<bool> counting{false};
  std::atomic<std::int64_t> inUse{0};
  std::atomic<std::int64_t> peak{0};
};
HeapCount heap;

void Count_Allocation(void* block) {
  if (block == nullptr || !heap.counting.load(std::memory_order_relaxed)) return;
  const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
  const std::int64_t now = heap.inUse.fetch_add(size, std::memory_order_relaxed) + size;
  std::int64_t peak = heap.peak.load(std::memory_order_relaxed);
  while (now > peak && !heap.peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
void Count_Release(void* block) {
  if (block == nullptr || !heap.counting.load(std::memory_order_relaxed)) return;
  heap.inUse.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                       std::memory_order_relaxed);
}

// Ear clipping at the limit: a star of 10,000 corners, half of them reflex.
void BM_ClipEarsOfAStar(benchmark::State& state) {
  constexpr int corners = 10'000;
  std::vector<Point2> ring;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * 3.141592653589793 * i / corners;
    const double radius = i % 2 == 0 ? 5 : 4.9;
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  while (state.KeepRunning())
    benchmark::DoNotOptimize(Clip_Ears(ring).triangles.size());
  state.SetItemsProcessed(state.iterations() * corners);
}
BENCHMARK(BM_ClipEarsOfAStar)->Unit(benchmark::kMillisecond);

// A wavy grid of 1000 x 1000 squares, two triangles each: 2,000,000 faces
// over 1,002,001 points, as a reader would hand it on.
Mesh Synthetic_Mesh() {
  constexpr std::uint32_t side = 1000;
  Mesh mesh;
  mesh.points.reserve((side + 1) * (side + 1));
  for (std::uint32_t i = 0; i <= side; ++i) {
    for (std::uint32_t j = 0; j <= side; ++j)
      mesh.points.push_back({i * 0.01, j * 0.01, ((i * 7 + j * 13) % 17) * 0.001});
  }
  mesh.corners.reserve(6 * side * side);
  mesh.faceEnds.reserve(2 * side * side);
  for (std::uint32_t i = 0; i < side; ++i) {
    for (std::uint32_t j = 0; j < side; ++j) {
      const std::uint32_t a = i * (side + 1) + j;
      const std::uint32_t c = a + side + 1;
      const std::uint32_t first[] = {a, c + 1, a + 1};
      const std::uint32_t second[] = {a, c, c + 1};
      Add_Face(mesh, first);
      Add_Face(mesh, second);
    }
  }
  return mesh;
}

// Peak memory of making the mesh ready and building it into the store with
// its wire-frame drawn: the peak above the memory in use before (the mesh
// itself included), and what the built store keeps.
void BM_PeakMemoryTwoMillionFaces(benchmark::State& state) {
  while (state.KeepRunning()) {
    // What earlier runs left in the store goes first: a block freed while
    // counting must have been counted.
    Init_Library();
    heap.inUse = 0;
    heap.peak = 0;
    heap.counting = true;
    std::optional<Mesh> mesh = Synthetic_Mesh();
    const double meshBytes = static_cast<double>(heap.inUse);
    const auto faces = static_cast<double>(Face_Count(*mesh));
    std::vector<Model> models(1);
    std::string message;
    std::vector<std::string> warnings;
    const bool prepared = Prepare_Model(*mesh, "synthetic.off", 1, 1, models[0], message, warnings);
    // As the programs do: the mesh goes once its model is ready.
    mesh.reset();
    if (!prepared) {
      heap.counting = false;
      state.SkipWithError(message.c_str());
      return;
    }
    const double modelBytes = static_cast<double>(heap.inUse);
    {
      MemoryDisplay display("vga");
      Reset_Graphics();
      Use_Display(display);
      benchmark::DoNotOptimize(Run_Viewer_To_End(models).ended);
    }
    const double runBytes = static_cast<double>(heap.inUse);
    Reset_Graphics();
    heap.counting = false;
    constexpr double mib = 1024.0 * 1024.0;
    state.counters["faces"] = faces;
    state.counters["mesh_MiB"] = meshBytes / mib;
    state.counters["model_MiB"] = modelBytes / mib;
    state.counters["built_MiB"] = runBytes / mib;  // the model and the store
    state.counters["peak_MiB"] = static_cast<double>(heap.peak) / mib;
    state.counters["peak_bytes_per_face"] = static_cast<double>(heap.peak) / faces;
  }
}
BENCHMARK(BM_PeakMemoryTwoMillionFaces)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Every allocation of the benchmarks' process goes through these, so that
// the heap can be counted while a benchmark asks for it. GCC takes the
// free() of a block that operator new returned for a mismatch once it has
// inlined them: here they are the same allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the
// allocation functions themselves.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  Count_Allocation(block);
  return block;
}
void operator delete(void* block) noexcept {
  Count_Release(block);
  std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
  Count_Release(block);
  std::free(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
