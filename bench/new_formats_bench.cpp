// The newer formats against OFF: bunny00.off (75,408 faces, Debian's
// libcgal-demo data, fetched when the benchmark runs) written as GLB and as
// 3MF by the tests' writer, each read from memory and made ready, the three
// interleaved in every iteration; the peak memory of reading each file from
// disk; and a ZIP whose model part claims 1 KiB and inflates to 10 GiB.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/cgal_meshes.h"
#include "models/model.h"
#include "models/read_model.h"
#include "tests/support/model_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Forms {
  std::string off;  // the file's own bytes
  std::string glb;
  std::string threeMf;
  std::string folder;  // where the three lie as files, for the memory figures
};

// The bunny in its three forms, written once; off empty when offline.
const Forms& Bunny_Forms() {
  static const Forms forms = [] {
    Forms made;
    const std::string folder = Cgal_Mesh_Folder();
    if (folder.empty()) return made;
    std::ifstream in(folder + "/bunny00.off", std::ios::binary);
    made.off.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Mesh mesh;
    std::string message;
    if (!Read_Model_Bytes(made.off, "bunny00.off", mesh, message)) return Forms{};
    made.glb = Write_Glb(mesh);
    made.threeMf = Write_3mf(mesh);
    made.folder = std::string(SOLIDS_BINARY_DIR) + "/bench-new-formats";
    std::filesystem::create_directories(made.folder);
    for (const auto& [name, bytes] :
         {std::pair{"bunny00.off", &made.off}, std::pair{"bunny00.glb", &made.glb},
          std::pair{"bunny00.3mf", &made.threeMf}})
      std::ofstream(made.folder + "/" + name, std::ios::binary) << *bytes;
    return made;
  }();
  return forms;
}

// Reading the bytes into a mesh and making it ready, as the programs do.
bool Read_And_Prepare(std::string_view bytes, std::string_view name) {
  Mesh mesh;
  Model model;
  std::string message;
  std::vector<std::string> warnings;
  return Read_Model_Bytes(bytes, name, mesh, message) &&
         Prepare_Model(mesh, name, 1, 1, model, message, warnings);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Every iteration reads all three, one after the other; the figures are the
// medians and their ratios to OFF's.
void BM_BunnyAsGlbAnd3mfAgainstOff(benchmark::State& state) {
  const Forms& forms = Bunny_Forms();
  if (forms.off.empty()) {
    state.SkipWithError("libcgal-demo could not be fetched");
    return;
  }
  const std::array<std::pair<std::string_view, std::string_view>, 3> runs = {
      {{forms.off, "bunny00.off"}, {forms.glb, "bunny00.glb"}, {forms.threeMf, "bunny00.3mf"}}};
  std::array<std::vector<double>, 3> seconds;
  while (state.KeepRunning()) {
    double total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Clock::time_point start = Clock::now();
      if (!Read_And_Prepare(runs[i].first, runs[i].second)) state.SkipWithError("not read");
      const double took = std::chrono::duration<double>(Clock::now() - start).count();
      seconds[i].push_back(took);
      total += took;
    }
    state.SetIterationTime(total);
  }
  const double off = Median(seconds[0]);
  state.counters["off_ms"] = 1e3 * off;
  state.counters["glb_ms"] = 1e3 * Median(seconds[1]);
  state.counters["3mf_ms"] = 1e3 * Median(seconds[2]);
  state.counters["glb_over_off"] = Median(seconds[1]) / off;
  state.counters["3mf_over_off"] = Median(seconds[2]) / off;
  state.counters["off_MB"] = static_cast<double>(forms.off.size()) / 1e6;
  state.counters["glb_MB"] = static_cast<double>(forms.glb.size()) / 1e6;
  state.counters["3mf_MB"] = static_cast<double>(forms.threeMf.size()) / 1e6;
}
BENCHMARK(BM_BunnyAsGlbAnd3mfAgainstOff)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading the file at path and, with ready, making it ready, as solids FILE
// does.
void Read_And_Prepare_File(const std::string& path, bool ready) {
  Mesh mesh;
  Model model;
  std::string message;
  std::vector<std::string> warnings;
  if (Read_Model_File(path, mesh, message) && ready)
    Prepare_Model(mesh, path, 1, 1, model, message, warnings);
}

// The process's peak resident memory in KiB (VmHWM), which a new program
// image starts afresh.
long Own_Peak_KiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:" && status >> word) return std::stol(word);
  return 0;
}

// This binary started again with SOLIDS_PEAK_FILE set reads that file (none
// when it is empty; made ready too with SOLIDS_PEAK_READY), prints its peak resident memory and
// ends at once, before any benchmark: the reading alone, on a heap of its own.
const bool peakChild = [] {
  const char* file = std::getenv("SOLIDS_PEAK_FILE");
  if (file == nullptr) return false;
  if (*file != '\0') Read_And_Prepare_File(file, std::getenv("SOLIDS_PEAK_READY") != nullptr);
  std::printf("%ld\n", Own_Peak_KiB());
  std::fflush(stdout);
  std::_Exit(0);
}();

// The peak resident memory in KiB of this binary started again to read the
// file at path, above that of one started to read nothing (best of three
// each): everything the reading allocates, the C libraries' malloc included.
long Fresh_Peak_KiB(const std::string& path, bool ready) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const auto peak = [&](const std::string& file) {
    const std::string command = std::string(ready ? "SOLIDS_PEAK_READY=1 " : "") +
                                "SOLIDS_PEAK_FILE='" + file + "' '" + self + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return 0L;
    char line[32] = {};
    const bool got = std::fgets(line, sizeof line, child) != nullptr;
    pclose(child);
    return got ? std::strtol(line, nullptr, 10) : 0L;
  };
  long best = 1L << 40;
  long idle = 1L << 40;
  for (int i = 0; i < 3; ++i) {
    idle = std::min(idle, peak(""));
    best = std::min(best, peak(path));
  }
  return best - idle;
}

// Each file read from disk (and made ready), as solids FILE does, in a
// fresh process.
void BM_BunnyPeakMemory(benchmark::State& state) {
  const Forms& forms = Bunny_Forms();
  if (forms.off.empty()) {
    state.SkipWithError("libcgal-demo could not be fetched");
    return;
  }
  const bool ready = state.range(0) != 0;
  const auto of = [&](const std::string& name) {
    return static_cast<double>(Fresh_Peak_KiB(forms.folder + "/" + name, ready));
  };
  double off = 0;
  double glb = 0;
  double threeMf = 0;
  while (state.KeepRunning()) {
    off = of("bunny00.off");
    glb = of("bunny00.glb");
    threeMf = of("bunny00.3mf");
  }
  state.counters["off_KiB"] = off;
  state.counters["glb_KiB"] = glb;
  state.counters["3mf_KiB"] = threeMf;
  state.counters["glb_over_off"] = glb / off;
  state.counters["3mf_over_off"] = threeMf / off;
}
// 0: read into a mesh; 1: read and made ready.
BENCHMARK(BM_BunnyPeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A ZIP whose model part claims 1 KiB and inflates to 10 GiB: the time of
// its refusal from memory, and the peak memory of a fresh process refusing
// the file (its bytes included) above one that reads nothing.
void BM_ZipBombRefused(benchmark::State& state) {
  ZipFile part = Deflated_Entry("3D/3dmodel.model", "");
  part.data = Deflated_Zeros(std::uint64_t{10} << 30);
  part.size = 1024;
  const std::string bomb = Zip_Of({part});
  std::string message;
  while (state.KeepRunning()) {
    Mesh mesh;
    benchmark::DoNotOptimize(Read_Model_Bytes(bomb, "bomb.3mf", mesh, message));
  }
  const std::string folder = std::string(SOLIDS_BINARY_DIR) + "/bench-new-formats";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/bomb.3mf";
  std::ofstream(path, std::ios::binary) << bomb;
  state.counters["file_MB"] = static_cast<double>(bomb.size()) / 1e6;
  state.counters["refusal_KiB"] = static_cast<double>(Fresh_Peak_KiB(path, false));
  state.SetLabel(message);
}
BENCHMARK(BM_ZipBombRefused)->Unit(benchmark::kMillisecond);

}  // namespace
