// libFuzzer over the bytes of a 3MF package, seeded with the written
// fixtures: the ZIP directory, the inflating and the XML.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/reader_fuzz.h"

namespace {

bool Read_3mf_Alone(std::string_view bytes, Mesh& mesh, ReadError& error) {
  std::vector<std::string> warnings;
  return Read_3mf(bytes, mesh, error, warnings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz_Reader(Read_3mf_Alone, "fuzz.3mf", data, size);
}
