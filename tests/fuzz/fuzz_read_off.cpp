// libFuzzer over the bytes of an OFF file, seeded with the fixtures.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz_Reader(Read_Off, "fuzz.off", data, size);
}
