// libFuzzer over the bytes of a glTF file, JSON or GLB, with no files beside
// it (a buffer is the GLB's chunk or a data URI), seeded with the written
// fixtures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/companion_files.h"
#include "tests/fuzz/reader_fuzz.h"

namespace {

bool Read_Gltf_Alone(std::string_view bytes, Mesh& mesh, ReadError& error) {
  std::vector<std::string> warnings;
  return Read_Gltf(bytes, NoCompanions(), mesh, error, warnings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz_Reader(Read_Gltf_Alone, "fuzz.gltf", data, size);
}
