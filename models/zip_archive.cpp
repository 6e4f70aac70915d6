/*
 * Lists the entries of a ZIP file held whole in memory and unpacks single ones from it. The
 * directory is read first: the search for its end record runs backwards from the end of the file,
 * and 64-bit values replace the 32-bit ones that are all ones. An entry from that list is then
 * unpacked from the same bytes, because its offsets count from their start. Unpacked data goes to
 * a callback in slices, and its length and CRC-32 are compared with the directory's at the end. No
 * state is kept between calls; a failure returns false.
 */
#include "models/zip_archive.h"

#include <algorithm>
#include <array>
#include <memory>

#include <zlib.h>

#include "models/binary_bytes.h"
#include "models/read_error.h"
#include "models/text_cursor.h"

namespace {

// Signatures are compared as little-endian numbers, so 0x06054b50 is "PK" followed by bytes 5 and
// 6 in the file.
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t end64Signature = 0x06064b50;
constexpr std::uint32_t end64LocatorSignature = 0x07064b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
// Sizes of the records' fixed parts; names, extra fields and comments of varying length come after
// them.
constexpr std::size_t endBytes = 22;
constexpr std::size_t centralBytes = 46;
constexpr std::size_t localBytes = 30;
constexpr std::uint16_t zip64Extra = 0x0001;
constexpr std::uint16_t encryptedFlag = 0x0001;
// 65536 bytes: the most the callback gets at once, and the size of the inflate buffer on the
// stack.
constexpr std::size_t sliceBytes = 1 << 16;

// Neither this nor U64 checks bounds: the caller must know that the bytes from at on are there.
std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(Read_Unsigned(bytes.data() + at, 2, ByteOrder::little));
}
std::uint64_t U64(std::string_view bytes, std::size_t at) {
  return Read_Unsigned(bytes.data() + at, 8, ByteOrder::little);
}

// Returns false in every case, so a failed check can set its message and leave in one statement.
bool Refuse(std::string& problem, std::string text) {
  problem = std::move(text);
  return false;
}

// The end of central directory record: the last signature that leaves room
// for the record and its comment.
bool Find_End(std::string_view bytes, std::size_t& end) {
  if (bytes.size() < endBytes) return false;
  // The comment's length is a 16-bit field, so the record starts at most 22 + 65535 bytes before
  // the end.
  const std::size_t lowest =
      bytes.size() > endBytes + 0xffff ? bytes.size() - endBytes - 0xffff : 0;
  // The comparison comes before the decrement, so lowest itself is tried and at can reach 0: a
  // file of 22 bytes starts with at = 1 and tests offset 0 once.
  for (std::size_t at = bytes.size() - endBytes + 1; at-- > lowest;) {
    if (Read_U32_Little(bytes, at) == endSignature &&
        at + endBytes + U16(bytes, at + 20) <= bytes.size()) {
      end = at;
      return true;
    }
  }
  return false;
}

// A ZIP64 extended field: the 64-bit values of the fields whose 32-bit
// forms are all ones, in the order size, compressed size, offset.
bool Apply_Zip64(std::string_view extra, ZipEntry& entry, bool sizeWide, bool compressedWide,
                 bool offsetWide) {
  // Extra fields follow one another, each with a 2-byte id, a 2-byte length and its data; other
  // ids are stepped over.
  std::size_t at = 0;
  while (at + 4 <= extra.size()) {
    const std::uint16_t id = U16(extra, at);
    const std::uint16_t length = U16(extra, at + 2);
    if (at + 4 + length > extra.size()) return false;
    if (id == zip64Extra) {
      std::size_t field = at + 4;
      const std::size_t fieldEnd = field + length;
      for (auto [wide, value] :
           {std::pair{sizeWide, &entry.bytes}, std::pair{compressedWide, &entry.compressedBytes},
            std::pair{offsetWide, &entry.localHeader}}) {
        // A value is present only if its 32-bit form is all ones, so one that is not wide must not
        // advance field. With only the offset wide, the offset is the field's first 8 bytes.
        if (!wide) continue;
        if (field + 8 > fieldEnd) return false;
        *value = U64(extra, field);
        field += 8;
      }
      return true;
    }
    at += 4 + length;
  }
  // Without a ZIP64 field the entry is good only if none of its values needed one.
  return !sizeWide && !compressedWide && !offsetWide;
}

// The entry's data: after its local header, within the file.
bool Entry_Data(std::string_view bytes, const ZipEntry& entry, std::string_view& data,
                std::string& problem) {
  const std::string name = Quoted(entry.name);
  if (entry.localHeader > bytes.size() || bytes.size() - entry.localHeader < localBytes ||
      Read_U32_Little(bytes, entry.localHeader) != localSignature)
    return Refuse(problem, "ZIP entry " + name + " has no local header where the directory says");
  // The name and extra lengths come from the local header, since its extra field may differ in
  // length from the directory's.
  const std::uint64_t start = entry.localHeader + localBytes + U16(bytes, entry.localHeader + 26) +
                              U16(bytes, entry.localHeader + 28);
  // Subtracting from the file's size, rather than adding to start, keeps a huge 64-bit compressed
  // size from wrapping round.
  if (start > bytes.size() || entry.compressedBytes > bytes.size() - start)
    return Refuse(problem, "ZIP entry " + name + " runs past the end of the file");
  data = bytes.substr(start, entry.compressedBytes);
  return true;
}

}  // namespace

bool Read_Zip_Directory(std::string_view bytes, std::vector<ZipEntry>& entries,
                        std::string& problem) {
  entries.clear();
  std::size_t end = 0;
  if (!Find_End(bytes, end))
    return Refuse(problem, "ZIP file without its end of central directory");
  std::uint64_t count = U16(bytes, end + 10);
  std::uint64_t directoryBytes = Read_U32_Little(bytes, end + 12);
  std::uint64_t directory = Read_U32_Little(bytes, end + 16);
  // One value of all ones is enough to take all three from the ZIP64 record.
  if (count == 0xffff || directoryBytes == 0xffffffff || directory == 0xffffffff) {
    // The locator is 20 bytes long and stands directly before the end record; the offset of the
    // ZIP64 record is 8 bytes into it.
    if (end < 20 || Read_U32_Little(bytes, end - 20) != end64LocatorSignature)
      return Refuse(problem, "ZIP64 file without its end of central directory locator");
    const std::uint64_t end64 = U64(bytes, end - 20 + 8);
    if (end64 > bytes.size() || bytes.size() - end64 < 56 ||
        Read_U32_Little(bytes, end64) != end64Signature)
      return Refuse(problem, "ZIP64 file without its end of central directory record");
    count = U64(bytes, end64 + 32);
    directoryBytes = U64(bytes, end64 + 40);
    directory = U64(bytes, end64 + 48);
  }
  if (directory > bytes.size() || directoryBytes > bytes.size() - directory)
    return Refuse(problem, "ZIP central directory runs past the end of the file");
  // Every entry takes at least its fixed part: a count beyond that is false.
  if (count > directoryBytes / centralBytes)
    return Refuse(problem, "ZIP central directory of " + std::to_string(directoryBytes) +
                               " bytes cannot hold the " + std::to_string(count) +
                               " entries it claims");
  // The count is bounded by the directory's real size here: 100 bytes allow at most 100 / 46 = 2
  // entries.
  entries.reserve(count);
  const std::string_view central = bytes.substr(directory, directoryBytes);
  std::size_t at = 0;
  for (std::uint64_t e = 0; e < count; ++e) {
    // The subtraction cannot wrap, as the length check below keeps at within central after each
    // entry.
    if (central.size() - at < centralBytes || Read_U32_Little(central, at) != centralSignature)
      return Refuse(problem, "ZIP central directory entry " + std::to_string(e + 1) + " is broken");
    ZipEntry entry;
    entry.flags = U16(central, at + 8);
    entry.method = U16(central, at + 10);
    entry.crc = Read_U32_Little(central, at + 16);
    entry.compressedBytes = Read_U32_Little(central, at + 20);
    entry.bytes = Read_U32_Little(central, at + 24);
    const std::size_t nameBytes = U16(central, at + 28);
    const std::size_t extraBytes = U16(central, at + 30);
    const std::size_t commentBytes = U16(central, at + 32);
    entry.localHeader = Read_U32_Little(central, at + 42);
    if (central.size() - at - centralBytes < nameBytes + extraBytes + commentBytes)
      return Refuse(problem, "ZIP central directory entry " + std::to_string(e + 1) + " is broken");
    entry.name = central.substr(at + centralBytes, nameBytes);
    // The three comparisons are made before the call, so they see the 32-bit values and not the
    // ones it writes into entry.
    if (!Apply_Zip64(central.substr(at + centralBytes + nameBytes, extraBytes), entry,
                     entry.bytes == 0xffffffff, entry.compressedBytes == 0xffffffff,
                     entry.localHeader == 0xffffffff))
      return Refuse(problem, "ZIP entry " + Quoted(entry.name) + " has a broken ZIP64 field");
    entries.push_back(std::move(entry));
    at += centralBytes + nameBytes + extraBytes + commentBytes;
  }
  return true;
}

// The first match wins when names repeat or differ only in case. The pointer is into entries and
// lasts only as long as that vector is unchanged.
const ZipEntry* Find_Entry(const std::vector<ZipEntry>& entries, std::string_view name) {
  for (const ZipEntry& entry : entries)
    if (Equals_Ignoring_Case(entry.name, name)) return &entry;
  return nullptr;
}

// The callback gets slices before the length and CRC are known, so what it has built counts only
// once this returns true.
bool Inflate_Entry(std::string_view bytes, const ZipEntry& entry, std::uint64_t limit,
                   const Zip_Slice_Taker& take, std::string& problem) {
  const std::string name = Quoted(entry.name);
  if ((entry.flags & encryptedFlag) != 0)
    return Refuse(problem, "ZIP entry " + name + " is encrypted");
  if (entry.method != 0 && entry.method != Z_DEFLATED)
    return Refuse(problem, "ZIP entry " + name + " is compressed by method " +
                               std::to_string(entry.method) + "; only deflate is read");
  if (entry.bytes > limit)
    return Refuse(problem, "ZIP entry " + name + " claims " + std::to_string(entry.bytes) +
                               " bytes uncompressed, more than the limit of " +
                               std::to_string(limit));
  std::string_view data;
  if (!Entry_Data(bytes, entry, data, problem)) return false;
  const std::string beyond = "ZIP entry " + name + " inflates beyond the " +
                             std::to_string(entry.bytes) + " bytes it claims";
  uLong crc = crc32(0, nullptr, 0);
  std::uint64_t given = 0;
  // The length is checked before the slice is passed on, so the callback never gets more than
  // entry.bytes, itself within limit. A stop by the callback leaves problem empty, which tells it
  // from a fault in the file.
  const auto hand = [&](std::string_view slice) {
    given += slice.size();
    if (given > entry.bytes) return Refuse(problem, beyond);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(slice.data()), static_cast<uInt>(slice.size()));
    if (take(slice)) return true;
    problem.clear();
    return false;
  };
  if (entry.method == 0) {
    // A stored entry of 150000 bytes is handed on as 65536, 65536 and 18928.
    for (std::size_t at = 0; at < data.size(); at += sliceBytes)
      if (!hand(data.substr(at, sliceBytes))) return false;
  } else {
    z_stream stream{};
    // Negative window bits mean raw deflate, as ZIP holds it, without zlib's header and checksum;
    // the CRC is therefore computed in hand.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
      return Refuse(problem, "ZIP entry " + name + ": zlib cannot start inflating");
    // zlib's own state is freed however the loop ends.
    const auto release = [](z_stream* s) { inflateEnd(s); };
    const std::unique_ptr<z_stream, decltype(release)> owner(&stream, release);
    std::array<char, sliceBytes> slice{};
    std::string_view left = data;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      // avail_in is a uInt, usually 32 bits, so at most 1 GiB is offered a round.
      const std::size_t fed = std::min<std::size_t>(left.size(), 1U << 30U);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(left.data()));
      stream.avail_in = static_cast<uInt>(fed);
      stream.next_out = reinterpret_cast<Bytef*>(slice.data());
      stream.avail_out = static_cast<uInt>(slice.size());
      status = inflate(&stream, Z_NO_FLUSH);
      // avail_in now holds what was not consumed: with 1000 bytes fed and 200 remaining, left
      // moves on by 800.
      left.remove_prefix(fed - stream.avail_in);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return Refuse(problem, "ZIP entry " + name + " is not valid deflate data");
      const std::size_t made = slice.size() - stream.avail_out;
      if (made > 0 && !hand(std::string_view(slice.data(), made))) return false;
      // Z_BUF_ERROR means no progress was possible. The output buffer is empty at each call, so
      // the input has run out; without this return the loop would not end.
      if (made == 0 && status == Z_BUF_ERROR)
        return Refuse(problem, "ZIP entry " + name + " ends before its deflate data does");
    }
  }
  // Catches data that is too short; hand has already stopped data that is too long.
  if (given != entry.bytes)
    return Refuse(problem, "ZIP entry " + name + " inflates to " + std::to_string(given) +
                               " bytes, not the " + std::to_string(entry.bytes) + " it claims");
  if (crc != entry.crc) return Refuse(problem, "ZIP entry " + name + " fails its CRC-32 check");
  return true;
}

// On failure out may hold the slices that came before it.
bool Inflate_Entry_Whole(std::string_view bytes, const ZipEntry& entry, std::uint64_t limit,
                         std::string& out, std::string& problem) {
  out.clear();
  return Inflate_Entry(
      bytes, entry, limit,
      [&](std::string_view slice) {
        out += slice;
        return true;
      },
      problem);
}
