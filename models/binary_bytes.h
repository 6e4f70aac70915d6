// Fixed-size numbers of the binary formats, read from bytes in either byte
// order whatever the host's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class ByteOrder { little, big };

// The size bytes at data (1 to 8) as an unsigned number.
inline std::uint64_t Read_Unsigned(const char* data, std::size_t size, ByteOrder order) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte =
        static_cast<unsigned char>(data[order == ByteOrder::little ? size - 1 - i : i]);
    value = (value << 8U) | byte;
  }
  return value;
}

inline std::uint32_t Read_U32_Little(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Read_Unsigned(bytes.data() + at, 4, ByteOrder::little));
}
