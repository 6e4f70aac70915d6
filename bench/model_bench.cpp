// The hidden-line view of the large meshes of Debian's libcgal-demo data, as
// solids-snapshot --model shows them, against the tests' depth buffer of the
// same faces in the same iteration. The package is fetched into the build
// folder when first needed (tools/fetch-debian-data); offline the
// benchmarks say so and are skipped.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/cgal_meshes.h"
#include "bench/measure_hidden.h"
#include "models/load_models.h"

namespace {

// The archive's meshes of 25,000 faces or more.
const char* const largeMeshes[] = {
    "bunny00.off",      "refined_elephant.off", "armadillo.off", "diplodocus.off",      "man.off",
    "polygon_mesh.off", "fandisk_large.off",    "bear.off",      "mannequin-devil.off",
};

void BM_DrawHidden_Mesh(benchmark::State& state, const std::string& file) {
  const std::string folder = Cgal_Mesh_Folder();
  if (folder.empty()) {
    state.SkipWithError("libcgal-demo cannot be fetched (offline?)");
    return;
  }
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  if (!Load_Model_Files(std::vector<std::string>{folder + "/" + file}, models, message, warnings)) {
    state.SkipWithError(message.c_str());
    return;
  }
  Measure_Scene(state, models);
}

const bool registered = [] {
  for (const char* file : largeMeshes) {
    benchmark::RegisterBenchmark((std::string("BM_DrawHidden_Mesh/") + file).c_str(),
                                 BM_DrawHidden_Mesh, std::string(file))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
