// Reading the fixtures as the programs do, with the arithmetic traps on: a
// reader that let a NaN or an overflow into arithmetic ends the test binary.
#pragma once

#include <string>
#include <string_view>

#include "models/read_model.h"
#include "tests/hardening/fp_traps_on.h"

// The hand-written fixtures, and the binary ones the build writes.
inline std::string Text_Fixture(std::string_view name) {
  return std::string(SOLIDS_TEST_DATA) + "/" + std::string(name);
}
inline std::string Binary_Fixture(std::string_view name) {
  return std::string(SOLIDS_BINARY_DATA) + "/" + std::string(name);
}

struct ReadResult {
  bool read = false;
  Mesh mesh;
  std::string message;
};

inline ReadResult Read_With_Traps(const std::string& path) {
  ReadResult result;
  const FpTrapsOn traps;
  result.read = Read_Model_File(path, result.mesh, result.message);
  return result;
}

inline ReadResult Read_Bytes_With_Traps(std::string_view bytes, std::string_view name) {
  ReadResult result;
  const FpTrapsOn traps;
  result.read = Read_Model_Bytes(bytes, name, result.mesh, result.message);
  return result;
}
