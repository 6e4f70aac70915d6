// The newer formats against OFF: bunny00.off (75,408 faces, Debian's
// libcgal-demo data, fetched when the benchmark runs) written as GLB and as
// 3MF by the tests' writer, each read from memory and made ready, the three
// interleaved in every iteration; the peak memory of reading each file from
// disk; and a ZIP whose model part claims 1 KiB and inflates to 10 GiB.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The peak resident memory, in KiB, of a child process running work, above
// that of a child that does nothing: everything work allocates, the C
// libraries' malloc included.
long Child_Peak_KiB(const std::function<void()>& work) {
  const auto peak = [](const std::function<void()>& what) {
    const pid_t child = fork();
    if (child == 0) {
      what();
      _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
  };
  long best = 1L << 40;
  long idle = 1L << 40;
  for (int i = 0; i < 3; ++i) {
    idle = std::min(idle, peak([] {}));
    best = std::min(best, peak(work));
  }
  return best - idle;
}

// Each file read from disk and made ready, as solids FILE does.
void BM_BunnyPeakMemory(benchmark::State& state) {
  const Forms& forms = Bunny_Forms();
  if (forms.off.empty()) {
    state.SkipWithError("libcgal-demo could not be fetched");
    return;
  }
  const auto of = [&](const std::string& name) {
    return Child_Peak_KiB([path = forms.folder + "/" + name] {
      Mesh mesh;
      Model model;
      std::string message;
      std::vector<std::string> warnings;
      if (Read_Model_File(path, mesh, message))
        Prepare_Model(mesh, path, 1, 1, model, message, warnings);
    });
  };
  long off = 0;
  long glb = 0;
  long threeMf = 0;
  while (state.KeepRunning()) {
    off = of("bunny00.off");
    glb = of("bunny00.glb");
    threeMf = of("bunny00.3mf");
  }
  state.counters["off_KiB"] = static_cast<double>(off);
  state.counters["glb_KiB"] = static_cast<double>(glb);
  state.counters["3mf_KiB"] = static_cast<double>(threeMf);
  state.counters["glb_over_off"] = static_cast<double>(glb) / static_cast<double>(off);
  state.counters["3mf_over_off"] = static_cast<double>(threeMf) / static_cast<double>(off);
}
BENCHMARK(BM_BunnyPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A ZIP whose model part claims 1 KiB and inflates to 10 GiB: the time of
// its refusal and the memory it takes above holding the file's bytes.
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
  const long refusing = Child_Peak_KiB([&] {
    Mesh mesh;
    std::string said;
    Read_Model_Bytes(bomb, "bomb.3mf", mesh, said);
  });
  state.counters["file_MB"] = static_cast<double>(bomb.size()) / 1e6;
  state.counters["refusal_KiB"] = static_cast<double>(refusing);
  state.SetLabel(message);
}
BENCHMARK(BM_ZipBombRefused)->Unit(benchmark::kMillisecond);

}  // namespace
