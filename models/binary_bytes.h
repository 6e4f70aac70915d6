// Fixed-size numbers of the binary formats, read from bytes in either byte
// order whatever the host's.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

enum class ByteOrder { little, big };

// The size bytes at data (1, 2, 4 or 8) as an unsigned number: one load,
// and a byte swap when the file's order is not the host's.
inline std::uint64_t Read_Unsigned(const char* data, std::size_t size, ByteOrder order) {
  const bool swap = (order == ByteOrder::little) != (std::endian::native == std::endian::little);
  switch (size) {
    case 1:
      return static_cast<unsigned char>(*data);
    case 2: {
      std::uint16_t value = 0;
      std::memcpy(&value, data, 2);
      return swap ? __builtin_bswap16(value) : value;
    }
    case 4: {
      std::uint32_t value = 0;
      std::memcpy(&value, data, 4);
      return swap ? __builtin_bswap32(value) : value;
    }
    default:
      break;
  }
  std::uint64_t value = 0;
  std::memcpy(&value, data, 8);
  return swap ? __builtin_bswap64(value) : value;
}

inline std::uint32_t Read_U32_Little(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Read_Unsigned(bytes.data() + at, 4, ByteOrder::little));
}
