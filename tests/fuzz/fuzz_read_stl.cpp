// libFuzzer over the bytes of an STL (ASCII or binary) file, seeded with the fixtures.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz_Reader(Read_Stl, "fuzz.stl", data, size);
}
