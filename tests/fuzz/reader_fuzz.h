// The body of the model readers' fuzz targets: one reader over the input,
// with the arithmetic traps on, and every promise of a reader checked. A
// broken promise or a fault aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "models/readers.h"

using Model_Reader = bool (*)(std::string_view bytes, Mesh& mesh, ReadError& error);

int Fuzz_Reader(Model_Reader reader, std::string_view name, const std::uint8_t* data,
                std::size_t size);
