// A ZIP file's directory, walked by our own code, and its entries inflated
// by zlib a slice at a time: an entry is refused when it claims more than
// the limit uncompressed, and while it inflates, as soon as it gives more
// than it claims, so that no entry can take more memory than it declares.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ZipEntry {
  std::string name;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc = 0;
  std::uint64_t compressedBytes = 0;
  std::uint64_t bytes = 0;  // uncompressed, as the directory claims
  std::uint64_t localHeader = 0;
};

// The entries of the ZIP file in bytes, from its central directory (ZIP64
// too). On failure returns false with problem set to why.
bool Read_Zip_Directory(std::string_view bytes, std::vector<ZipEntry>& entries,
                        std::string& problem);

// The entry named name, its letters of either case alike (part names of a
// package are), or nullptr.
const ZipEntry* Find_Entry(const std::vector<ZipEntry>& entries, std::string_view name);

// Hands the entry's uncompressed bytes to take, a slice at a time, checking
// them against its claimed size and its CRC-32; take returns false to stop
// (its reason is then its own). Refuses an entry that claims more than
// limit bytes before inflating a byte of it.
using Zip_Slice_Taker = std::function<bool(std::string_view slice)>;
bool Inflate_Entry(std::string_view bytes, const ZipEntry& entry, std::uint64_t limit,
                   const Zip_Slice_Taker& take, std::string& problem);

// The same into one string.
bool Inflate_Entry_Whole(std::string_view bytes, const ZipEntry& entry, std::uint64_t limit,
                         std::string& out, std::string& problem);
