/*
 * Turns a Mesh into the bytes of OFF, glTF, GLB and 3MF files, held in strings and not written to
 * disk. The forms share the corner indices from Triangles and write the points in mesh order, so
 * an index means the same point in all of them. Gltf_Parts makes the buffer and its JSON, which
 * Write_Gltf completes with a uri and Write_Glb passes to Glb_Of. For 3MF, Model_Part_Of writes
 * the XML, Package_Of deflates it into entries and Zip_Of lays those out.
 */
#include "tests/support/model_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace {

// Returns a flat list, three indices to a triangle, so callers divide its size by 3 for the count.
// A face 0 1 2 3 gives 0 1 2 and 0 2 3; one with fewer than three corners adds nothing.
std::vector<std::uint32_t> Triangles(const Mesh& mesh) {
  std::vector<std::uint32_t> corners;
  for (std::size_t f = 0; f < Face_Count(mesh); ++f) {
    const auto face = Face_Corners(mesh, f);
    for (std::size_t k = 2; k < face.size(); ++k) {
      corners.push_back(face[0]);
      corners.push_back(face[k - 1]);
      corners.push_back(face[k]);
    }
  }
  return corners;
}

// Shifts the low byte out first, so the result does not depend on the byte order of the machine:
// 258 becomes the bytes 2, 1, 0, 0.
void Append_U32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xffU);
}

void Append_Float(std::string& out, double value) {
  const auto single = static_cast<float>(value);
  std::uint32_t bits = 0;
  // Copies the bit pattern; a cast to an integer would convert the value instead.
  std::memcpy(&bits, &single, 4);
  Append_U32(out, bits);
}

// The buffer: the points as floats, then the triangles' indices as
// unsigned ints; and the JSON that describes it.
GltfFiles Gltf_Parts(const Mesh& mesh, std::string_view nodes, std::string_view sceneNodes) {
  const std::vector<std::uint32_t> corners = Triangles(mesh);
  GltfFiles files;
  for (const Vec3& p : mesh.points) {
    Append_Float(files.bin, p.x);
    Append_Float(files.bin, p.y);
    Append_Float(files.bin, p.z);
  }
  // The indices start where the points end, and the JSON uses this number both as the length of
  // the first view and as the offset of the second. At 12 bytes a point it is a multiple of 4, as
  // 4-byte indices need. Four points and two triangles give 48 bytes, then 24.
  const std::size_t pointBytes = files.bin.size();
  for (const std::uint32_t corner : corners)
    Append_U32(files.bin, corner);
  using nlohmann::json;
  // Accessor 0 is the points and accessor 1 the indices, matching the numbers in the primitive.
  // The buffer has no uri here; Write_Gltf adds one. The lists are spelt json::array because the
  // library would read a braced list of pairs that begin with strings as an object. Text in nodes
  // or sceneNodes that is not JSON makes json::parse throw.
  json document = {
      {"asset", {{"version", "2.0"}, {"generator", "solids tests"}}},
      {"scene", 0},
      {"scenes", json::array({{{"nodes", json::parse(sceneNodes)}}})},
      {"nodes", json::parse(nodes)},
      {"meshes",
       json::array(
           {{{"primitives",
              json::array({{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 4}}})}}})},
      {"buffers", json::array({{{"byteLength", files.bin.size()}}})},
      {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", pointBytes}},
                                   {{"buffer", 0},
                                    {"byteOffset", pointBytes},
                                    {"byteLength", files.bin.size() - pointBytes}}})},
      {"accessors", json::array({{{"bufferView", 0},
                                  {"componentType", 5126},
                                  {"count", mesh.points.size()},
                                  {"type", "VEC3"}},
                                 {{"bufferView", 1},
                                  {"componentType", 5125},
                                  {"count", corners.size()},
                                  {"type", "SCALAR"}}})}};
  files.json = document.dump(1);
  return files;
}

}  // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit digits. A short last group is
// filled up with '=': "M" gives "TQ==" and "Ma" gives "TWE=". Empty input gives an empty string.
std::string Base64(std::string_view bytes) {
  constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Without the cast to unsigned char, a byte above 127 could be negative and its sign bits
    // would spill over the rest of the group.
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16U;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8U;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(group >> 18U) & 63U];
    out += alphabet[(group >> 12U) & 63U];
    out += i + 1 < bytes.size() ? alphabet[(group >> 6U) & 63U] : '=';
    out += i + 2 < bytes.size() ? alphabet[group & 63U] : '=';
  }
  return out;
}

std::string Write_Off_Triangles(const Mesh& mesh) {
  const std::vector<std::uint32_t> corners = Triangles(mesh);
  std::string out = "OFF\n" + std::to_string(mesh.points.size()) + ' ' +
                    std::to_string(corners.size() / 3) + " 0\n";
  for (const Vec3& p : mesh.points) {
    // The floats the other forms hold, written exactly.
    char line[160];
    // Narrowing to float first drops the digits that the binary forms cannot hold, and nine
    // significant digits are enough to read the same float back.
    std::snprintf(
        line, sizeof line, "%.9g %.9g %.9g\n", static_cast<double>(static_cast<float>(p.x)),
        static_cast<double>(static_cast<float>(p.y)), static_cast<double>(static_cast<float>(p.z)));
    out += line;
  }
  for (std::size_t i = 0; i < corners.size(); i += 3)
    out += "3 " + std::to_string(corners[i]) + ' ' + std::to_string(corners[i + 1]) + ' ' +
           std::to_string(corners[i + 2]) + '\n';
  return out;
}

GltfFiles Write_Gltf(const Mesh& mesh, std::string_view binName, std::string_view nodes,
                     std::string_view sceneNodes) {
  GltfFiles files = Gltf_Parts(mesh, nodes, sceneNodes);
  nlohmann::json document = nlohmann::json::parse(files.json);
  // The buffer is returned in files.bin in both cases; with a binName the caller has to store it
  // under that name for the uri to resolve.
  document["buffers"][0]["uri"] = binName.empty()
                                      ? "data:application/octet-stream;base64," + Base64(files.bin)
                                      : std::string(binName);
  files.json = document.dump(1);
  return files;
}

std::string Write_Glb(const Mesh& mesh, std::string_view nodes, std::string_view sceneNodes) {
  // The JSON is used as it comes, without a uri, which in a GLB means that buffer 0 is the binary
  // chunk.
  const GltfFiles parts = Gltf_Parts(mesh, nodes, sceneNodes);
  return Glb_Of(parts.json, parts.bin);
}

// Both chunks are filled up to a multiple of 4 bytes, the JSON with spaces so that it still
// parses, the binary with zeros. An empty bin leaves out the whole second chunk, header included.
std::string Glb_Of(std::string_view json, std::string_view bin) {
  std::string jsonChunk(json);
  while (jsonChunk.size() % 4 != 0)
    jsonChunk += ' ';
  std::string binChunk(bin);
  while (binChunk.size() % 4 != 0)
    binChunk += '\0';
  std::string out = "glTF";
  Append_U32(out, 2);
  // The total covers the 12-byte file header, 8 bytes of header per chunk and the padded contents,
  // so it is worked out after padding. JSON of 10 bytes and a bin of 5 give 12 + 8 + 12 + 8 + 8 =
  // 48.
  const std::size_t length = 12 + 8 + jsonChunk.size() + (bin.empty() ? 0 : 8 + binChunk.size());
  Append_U32(out, static_cast<std::uint32_t>(length));
  Append_U32(out, static_cast<std::uint32_t>(jsonChunk.size()));
  Append_U32(out, 0x4E4F534A);
  out += jsonChunk;
  if (!bin.empty()) {
    Append_U32(out, static_cast<std::uint32_t>(binChunk.size()));
    Append_U32(out, 0x004E4942);
    out += binChunk;
  }
  return out;
}

namespace {

// Keeps only the low 16 bits, so name lengths and entry counts have to stay below 65536.
void Append_U16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xffU);
  out += static_cast<char>((value >> 8U) & 0xffU);
}

std::uint32_t Crc_Of(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Deflate(std::string_view bytes) {
  z_stream stream{};
  // Negative window bits ask zlib for raw deflate data, without its own header and checksum, which
  // is what a ZIP entry holds.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Has to follow deflateInit2, because the bound depends on the stream's settings. With this much
  // room, a single Z_FINISH call can take in all the input.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  // zlib declares next_in without const but only reads from it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer from the upper bound to the bytes really produced.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
  return text;
}

}  // namespace

ZipFile Stored_Entry(std::string name, std::string_view bytes) {
  return {std::move(name), std::string(bytes), false, bytes.size(), Crc_Of(bytes)};
}

// Size and CRC are taken from the plain bytes, not the deflated ones, since a reader checks them
// after inflating.
ZipFile Deflated_Entry(std::string name, std::string_view bytes) {
  return {std::move(name), Deflate(bytes), true, bytes.size(), Crc_Of(bytes)};
}

// Builds the entries and the directory in one pass, in two strings, and joins them at the end.
// Size, CRC and method are copied from the ZipFile without a check against its data, so a caller
// can make an archive whose claims do not match.
std::string Zip_Of(const std::vector<ZipFile>& files) {
  std::string out;
  std::string directory;
  for (const ZipFile& file : files) {
    // Taken before the entry's header is written, because the directory has to point at that
    // header. A header is 30 bytes plus the name, so after a first entry with a 5-letter name and
    // 10 bytes of data the next offset is 45.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto size = static_cast<std::uint32_t>(file.size);
    const auto compressed = static_cast<std::uint32_t>(file.data.size());
    const std::uint32_t method = file.deflated ? 8 : 0;
    Append_U32(out, 0x04034b50);
    Append_U16(out, 20);  // version needed
    Append_U16(out, 0);   // flags
    Append_U16(out, method);
    Append_U32(out, 0);  // time and date
    Append_U32(out, file.crc);
    Append_U32(out, compressed);
    Append_U32(out, size);
    Append_U16(out, static_cast<std::uint32_t>(file.name.size()));
    Append_U16(out, 0);
    out += file.name;
    out += file.data;

    // The directory record repeats the values of the entry's header and adds the offset; the two
    // have to agree, so a change to one belongs in the other.
    Append_U32(directory, 0x02014b50);
    Append_U16(directory, 20);
    Append_U16(directory, 20);
    Append_U16(directory, 0);
    Append_U16(directory, method);
    Append_U32(directory, 0);
    Append_U32(directory, file.crc);
    Append_U32(directory, compressed);
    Append_U32(directory, size);
    Append_U16(directory, static_cast<std::uint32_t>(file.name.size()));
    Append_U16(directory, 0);  // extra
    Append_U16(directory, 0);  // comment
    Append_U16(directory, 0);  // disk
    Append_U16(directory, 0);  // internal attributes
    Append_U32(directory, 0);  // external attributes
    Append_U32(directory, offset);
    directory += file.name;
  }
  // Read before the directory is appended, as the closing record needs the place where it begins.
  const auto start = static_cast<std::uint32_t>(out.size());
  out += directory;
  Append_U32(out, 0x06054b50);
  Append_U16(out, 0);
  Append_U16(out, 0);
  // The count goes in twice: entries on this disk and entries in all, the same for an archive in
  // one piece.
  Append_U16(out, static_cast<std::uint32_t>(files.size()));
  Append_U16(out, static_cast<std::uint32_t>(files.size()));
  Append_U32(out, static_cast<std::uint32_t>(directory.size()));
  Append_U32(out, start);
  Append_U16(out, 0);
  return out;
}

std::string Deflated_Zeros(std::uint64_t zeros) {
  constexpr std::size_t block = 1 << 20;
  const std::string input(block, '\0');
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The 64 bytes on top are for the marker a flush adds, as deflateBound reckons with a single
  // finishing call.
  std::string piece(deflateBound(&stream, block) + 64, '\0');
  // After a full flush the compressor starts afresh, so each block of
  // zeros compresses to the same bytes: written once, repeated.
  const auto compress = [&](std::size_t bytes, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(bytes);
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    deflate(&stream, flush);
    // Measured from the room left over, because total_out would add up the output of the earlier
    // calls too.
    return piece.substr(0, piece.size() - stream.avail_out);
  };
  const std::string first = compress(block, Z_FULL_FLUSH);
  // A full flush ends on a whole byte, so copies of this string can be joined end to end.
  const std::string repeated = compress(block, Z_FULL_FLUSH);
  std::string out = first;
  // Starts at one block, as first is already written. For two and a half blocks of zeros it adds
  // one repeat and leaves half a block for the last call.
  for (std::uint64_t done = block; done + block <= zeros; done += block)
    out += repeated;
  // Runs even when nothing remains, since Z_FINISH writes the final block that ends the data.
  out += compress(static_cast<std::size_t>(zeros % block), Z_FINISH);
  deflateEnd(&stream);
  return out;
}

std::string Model_Part_Of(const Mesh& mesh) {
  const std::vector<std::uint32_t> corners = Triangles(mesh);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<model unit=\"millimeter\" xml:lang=\"en-US\" "
      "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
      " <resources>\n  <object id=\"1\" type=\"model\">\n   <mesh>\n    <vertices>\n";
  for (const Vec3& p : mesh.points)
    out += "     <vertex x=\"" + Number(p.x) + "\" y=\"" + Number(p.y) + "\" z=\"" + Number(p.z) +
           "\"/>\n";
  out += "    </vertices>\n    <triangles>\n";
  // The indices count from 0 in the order the vertices were written above, so leaving out or
  // reordering a point there would bend the triangles.
  for (std::size_t i = 0; i < corners.size(); i += 3)
    out += "     <triangle v1=\"" + std::to_string(corners[i]) + "\" v2=\"" +
           std::to_string(corners[i + 1]) + "\" v3=\"" + std::to_string(corners[i + 2]) + "\"/>\n";
  out +=
      "    </triangles>\n   </mesh>\n  </object>\n </resources>\n"
      " <build>\n  <item objectid=\"1\"/>\n </build>\n</model>\n";
  return out;
}

std::string Package_Of(std::string_view modelPart, std::string_view partName, bool rels) {
  std::vector<ZipFile> files;
  files.push_back(Deflated_Entry(
      "[Content_Types].xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
      " <Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
      " <Default Extension=\"model\" "
      "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n</Types>\n"));
  // The target is the part name with a slash before it, while the entry below has the name without
  // one; both come from partName, so they stay in step.
  if (rels)
    files.push_back(Deflated_Entry(
        "_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
        " <Relationship Target=\"/" +
            std::string(partName) +
            "\" Id=\"rel0\" "
            "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
            "</Relationships>\n"));
  files.push_back(Deflated_Entry(std::string(partName), modelPart));
  return Zip_Of(files);
}

std::string Write_3mf(const Mesh& mesh) {
  return Package_Of(Model_Part_Of(mesh));
}
