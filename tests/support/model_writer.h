// Meshes written in the newer model formats, for the tests' fixtures and the
// benchmarks: every face as a fan of triangles from its first corner, the
// points as 32-bit floats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/mesh.h"

// The same triangles as OFF text, so that a picture of it can be compared
// with one of the other forms.
std::string Write_Off_Triangles(const Mesh& mesh);

// A glTF's JSON and its one buffer, which the JSON names as the file binName
// beside it, or holds as a base64 data URI when binName is empty. nodes and
// sceneNodes are the JSON of the file's "nodes" and its scene's "nodes"; the
// mesh is mesh 0.
struct GltfFiles {
  std::string json;
  std::string bin;
};
inline constexpr std::string_view One_Node = R"([{"mesh": 0}])";
GltfFiles Write_Gltf(const Mesh& mesh, std::string_view binName, std::string_view nodes = One_Node,
                     std::string_view sceneNodes = "[0]");

// The same as one GLB file: the JSON chunk, then the buffer as its binary chunk.
std::string Write_Glb(const Mesh& mesh, std::string_view nodes = One_Node,
                      std::string_view sceneNodes = "[0]");
// Bytes as base64, padded, as a data URI holds them.
std::string Base64(std::string_view bytes);

// A GLB of the given JSON and binary chunk, each padded as GLB pads them.
std::string Glb_Of(std::string_view json, std::string_view bin);

// A ZIP file's entry as the writer stores it: data as it lies in the file
// (deflated or not), with the size and CRC-32 the directory claims.
struct ZipFile {
  std::string name;
  std::string data;
  bool deflated = true;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};
ZipFile Stored_Entry(std::string name, std::string_view bytes);
ZipFile Deflated_Entry(std::string name, std::string_view bytes);
// A ZIP file of the entries, in order.
std::string Zip_Of(const std::vector<ZipFile>& files);
// Raw deflate data of zeros bytes of zeros, made from one repeated block, so
// that gigabytes take a moment to write (about a thousandth of their size).
std::string Deflated_Zeros(std::uint64_t zeros);

// The 3MF model part of one object holding the mesh, as one build item.
std::string Model_Part_Of(const Mesh& mesh);
// A 3MF package of the model part, with its content types and, with rels,
// the relationships naming it as the start part at partName.
std::string Package_Of(std::string_view modelPart, std::string_view partName = "3D/3dmodel.model",
                       bool rels = true);
std::string Write_3mf(const Mesh& mesh);
