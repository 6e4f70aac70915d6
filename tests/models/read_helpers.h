// Reading the fixtures as the programs do, with the arithmetic traps on: a
// reader that let a NaN or an overflow into arithmetic ends the test binary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/read_model.h"
#include "tests/hardening/fp_traps_on.h"

// The hand-written fixtures, and the binary ones the build writes.
inline std::string Text_Fixture(std::string_view name) {
  return std::string(SOLIDS_TEST_DATA) + "/" + std::string(name);
}
inline std::string Binary_Fixture(std::string_view name) {
  return std::string(SOLIDS_BINARY_DATA) + "/" + std::string(name);
}
// Those the tests' writer makes (tests/support/model_writer.h).
inline std::string Written_Fixture(std::string_view name) {
  return std::string(SOLIDS_WRITTEN_FIXTURES) + "/" + std::string(name);
}

// The corner lists of the mesh's faces, one vector a face.
inline std::vector<std::vector<std::uint32_t>> Faces_Of(const Mesh& mesh) {
  std::vector<std::vector<std::uint32_t>> faces;
  for (std::size_t f = 0; f < Face_Count(mesh); ++f) {
    const auto corners = Face_Corners(mesh, f);
    faces.emplace_back(corners.begin(), corners.end());
  }
  return faces;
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
