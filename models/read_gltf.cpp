// glTF 2.0, as JSON (.gltf, its buffers in files beside it or in base64 data
// URIs) or as one binary GLB (a JSON chunk, then the binary chunk that is
// buffer 0): the triangles, strips and fans of the meshes the default
// scene's nodes place, each placed as the node tree places it; a material's
// baseColorFactor is the faces' colour.
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "models/binary_bytes.h"
#include "models/gltf_accessors.h"
#include "models/gltf_scene.h"
#include "models/instance_transform.h"
#include "models/limits.h"
#include "models/numbers.h"
#include "models/readers.h"

namespace {

constexpr std::uint32_t glbVersion = 2;
constexpr std::uint32_t jsonChunk = 0x4E4F534A;    // "JSON"
constexpr std::uint32_t binaryChunk = 0x004E4942;  // "BIN\0"
// The header is four magic bytes, the version at byte 4 and the total length at byte 8, all
// little-endian. Each chunk header then holds its data length at +0 and its type at +4.
constexpr std::size_t glbHeaderBytes = 12;
constexpr std::size_t chunkHeaderBytes = 8;

constexpr std::uint64_t modeTriangles = 4;
constexpr std::uint64_t modeStrip = 5;
constexpr std::uint64_t modeFan = 6;

// Splits a GLB file into its JSON text and its binary chunk.
bool Split_Glb(std::string_view bytes, std::string_view& json,
               std::optional<std::string_view>& binary, ReadError& error) {
  // The smallest file let through is 12 + 8 = 20 bytes. That keeps the reads at bytes 4 and 8
  // inside the file and makes the loop below run at least once, so json is set whenever this
  // returns true.
  if (bytes.size() < glbHeaderBytes + chunkHeaderBytes)
    return Fail(error, 0,
                "GLB file of " + std::to_string(bytes.size()) +
                    " bytes, too short for its header and a chunk");
  const std::uint32_t version = Read_U32_Little(bytes, 4);
  if (version != glbVersion)
    return Fail(error, 0, "GLB version " + std::to_string(version) + " is not read, only 2");
  const std::uint64_t length = Read_U32_Little(bytes, 8);
  // The match is exact: a truncated file and one with bytes after its stated end are both refused,
  // and the loop can then use bytes.size() as the end.
  if (length != bytes.size())
    return Fail(error, 0,
                "GLB header gives " + std::to_string(length) + " bytes, file has " +
                    std::to_string(bytes.size()));
  std::size_t at = glbHeaderBytes;
  bool first = true;
  while (at < bytes.size()) {
    // Written as a subtraction because at is below the size here and cannot wrap. One to seven
    // bytes left after the last chunk are refused.
    if (bytes.size() - at < chunkHeaderBytes)
      return Fail(error, 0,
                  "GLB chunk at byte " + std::to_string(at) + " has no room for its header");
    const std::uint64_t chunkLength = Read_U32_Little(bytes, at);
    const std::uint32_t type = Read_U32_Little(bytes, at + 4);
    const std::size_t data = at + chunkHeaderBytes;
    // The header check above keeps data within the file, so this difference cannot wrap either. A
    // chunk of length 0 passes and gives an empty view.
    if (chunkLength > bytes.size() - data)
      return Fail(error, 0,
                  "GLB chunk at byte " + std::to_string(at) + " of " + std::to_string(chunkLength) +
                      " bytes runs past the file's end");
    const std::string_view chunk = bytes.substr(data, chunkLength);
    if (first && type != jsonChunk) return Fail(error, 0, "GLB file whose first chunk is not JSON");
    if (first) json = chunk;
    // The first binary chunk wins and later ones are skipped. binary stays nullopt when there is
    // none, which differs from a chunk that is present but empty.
    if (!first && type == binaryChunk && !binary) binary = chunk;
    // Chunks of other types belong to extensions: skipped.
    first = false;
    // The chunk length is taken to include its padding; nothing is rounded up. A JSON chunk of 24
    // bytes starts its data at 20 and puts the next header at 44. Each turn advances by at least
    // 8, so the loop ends.
    at = data + chunkLength;
  }
  return true;
}

// The material's baseColorFactor, from linear light to sRGB as the
// adapters' colours are given; nullopt when the material gives none.
bool Material_Colour(const GltfDocument& document, std::uint64_t index, const std::string& referrer,
                     std::optional<MeshColour>& colour, GltfProblem& problem) {
  // Cleared first, so a return of true with an empty colour means the material is fine but names
  // no colour. False is kept for a malformed or absent material, with problem set.
  colour.reset();
  const std::optional<GltfPlace> material =
      Item(document, "materials", "material", index, referrer, problem);
  if (!material) return false;
  const Json* pbr = Member(material->json, "pbrMetallicRoughness");
  if (pbr == nullptr) return true;
  // Four values because the factor is RGBA; alpha is read with the rest but takes no part in the
  // colour.
  double factor[4] = {};
  bool present = false;
  if (!Reals_Member(GltfPlace{*pbr, material->pointer + "/pbrMetallicRoughness", material->label},
                    "baseColorFactor", factor, present, problem))
    return false;
  if (!present) return true;
  // Clamping to 0..1 comes first, so the rounded result fits a byte. The sRGB curve is a straight
  // line near black and a power above it: 0.002 gives 0.0258 and byte 7, 0.5 gives 0.735 and byte
  // 188.
  const auto channel = [](double linear) {
    const double c = linear <= 0 ? 0 : linear >= 1 ? 1 : linear;
    const double srgb = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(srgb * 255));
  };
  colour = MeshColour{channel(factor[0]), channel(factor[1]), channel(factor[2])};
  return true;
}

// A primitive to draw, as its JSON gives it.
struct Primitive {
  // JSON pointer of the primitive. Pointers to its members are made by appending, as in
  // "/indices", and Read_Gltf turns them into a line number when something is refused.
  std::string pointer;
  std::string label;            // "mesh 1 primitive 0"
  std::uint64_t positions = 0;  // accessor
  // Empty when the primitive has no index list; its positions are then the corners in their own
  // order.
  std::optional<std::uint64_t> indices;
  std::uint64_t mode = modeTriangles;
  std::optional<MeshColour> colour;
  std::uint64_t points = 0;     // the positions' count
  std::uint64_t triangles = 0;  // those its corners make
};

// Leftover corners make nothing: 7 corners give 2 separate triangles, or 5 as a strip or fan. The
// test for fewer than 3 stops the unsigned subtraction from wrapping to a huge count. Modes other
// than these three must be filtered out before the call.
std::uint64_t Triangles(std::uint64_t mode, std::uint64_t corners) {
  if (mode == modeTriangles) return corners / 3;
  return corners < 3 ? 0 : corners - 2;
}

// The primitives of mesh index that are drawn; those of other modes, and
// those without positions, counted in dropped and unplaced.
bool Mesh_Primitives(const GltfDocument& document, std::uint64_t index, const std::string& referrer,
                     std::vector<Primitive>& primitives, std::size_t& dropped,
                     std::size_t& unplaced, GltfProblem& problem) {
  primitives.clear();
  const std::optional<GltfPlace> mesh = Item(document, "meshes", "mesh", index, referrer, problem);
  if (!mesh) return false;
  const Json* list = Member(mesh->json, "primitives");
  if (list == nullptr || !list->is_array())
    return Refuse(problem, mesh->pointer, mesh->label + " has no \"primitives\" array");
  for (std::size_t p = 0; p < list->size(); ++p) {
    const GltfPlace place{(*list)[p], mesh->pointer + "/primitives/" + std::to_string(p),
                          mesh->label + " primitive " + std::to_string(p)};
    if (!place.json.is_object())
      return Refuse(problem, place.pointer, place.label + " is not an object");
    Primitive primitive;
    primitive.pointer = place.pointer;
    primitive.label = place.label;
    std::optional<std::uint64_t> mode;
    std::optional<std::uint64_t> material;
    if (!Whole_Member(place, "mode", UINT32_MAX, mode, problem) ||
        !Whole_Member(place, "indices", UINT32_MAX, primitive.indices, problem) ||
        !Whole_Member(place, "material", UINT32_MAX, material, problem))
      return false;
    // glTF's default mode is triangles.
    primitive.mode = mode.value_or(modeTriangles);
    // Skipped before the attributes are looked at, so a primitive of points or lines is not
    // refused for lacking them. Its mode, indices and material members have already been checked
    // for form.
    if (primitive.mode != modeTriangles && primitive.mode != modeStrip &&
        primitive.mode != modeFan) {
      ++dropped;
      continue;
    }
    const Json* attributes = Member(place.json, "attributes");
    if (attributes == nullptr || !attributes->is_object())
      return Refuse(problem, place.pointer, place.label + " has no \"attributes\" object");
    std::optional<std::uint64_t> positions;
    if (!Whole_Member(GltfPlace{*attributes, place.pointer + "/attributes", place.label},
                      "POSITION", UINT32_MAX, positions, problem))
      return false;
    // glTF allows a primitive without POSITION, so this is a skip with a warning at the end, not
    // an error.
    if (!positions) {
      ++unplaced;
      continue;
    }
    primitive.positions = *positions;
    if (!Accessor_Count(document, primitive.positions, place.pointer + "/attributes/POSITION",
                        primitive.points, problem))
      return false;
    // Starts as the number of positions and is replaced by the number of indices when there are
    // any. A box of 8 points with 36 indices counts 36 corners, hence 12 triangles.
    std::uint64_t corners = primitive.points;
    if (primitive.indices &&
        !Accessor_Count(document, *primitive.indices, place.pointer + "/indices", corners, problem))
      return false;
    primitive.triangles = Triangles(primitive.mode, corners);
    // Resolved once per primitive here, so Add_Primitive only copies the colour for each instance.
    if (material && !Material_Colour(document, *material, place.pointer + "/material",
                                     primitive.colour, problem))
      return false;
    primitives.push_back(std::move(primitive));
  }
  return true;
}

// Appends one instance of a primitive to mesh.
bool Add_Primitive(GltfDocument& document, const Primitive& primitive, const MeshInstance& instance,
                   Mesh& mesh, std::vector<std::optional<MeshColour>>& colours,
                   GltfProblem& problem) {
  std::vector<Vec3> points;
  if (!Read_Positions(document, primitive.positions, primitive.pointer + "/attributes/POSITION",
                      points, problem))
    return false;
  std::vector<std::uint32_t> indices;
  if (primitive.indices) {
    if (!Read_Indices(document, *primitive.indices, primitive.pointer + "/indices", indices,
                      problem))
      return false;
    // Indices are local to the primitive and must be checked against its own points, before the
    // offset is added. Checked against the whole mesh, a bad index could land silently on another
    // primitive's point.
    for (std::size_t i = 0; i < indices.size(); ++i)
      if (indices[i] >= points.size())
        return Refuse(problem, "/accessors/" + std::to_string(*primitive.indices),
                      "accessor " + std::to_string(*primitive.indices) + ": index " +
                          std::to_string(i) + " is " + std::to_string(indices[i]) +
                          ", not below the " + std::to_string(points.size()) + " positions");
  } else {
    // Without an index list the corners are 0, 1, 2 and so on, which lets the triangle loop below
    // treat both cases alike.
    indices.resize(points.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
      indices[i] = static_cast<std::uint32_t>(i);
  }

  // Must be taken before Append_Placed grows mesh.points. With 100 points already there, local
  // index 3 becomes 103.
  const auto first = static_cast<std::uint32_t>(mesh.points.size());
  if (!Append_Placed(points, instance.toScene, mesh.points))
    return Refuse(problem, instance.node,
                  "a point of " + primitive.label +
                      " placed by its node lies out of range: " + std::string(realRange));
  // A mirroring transform turns the corners' order round: keep the outside.
  const bool mirrored = Mirrors(instance.toScene);
  // The bound comes from the accessor's count, so indices must hold that many corners. With 7 of
  // them in triangle mode t stops at 1 and the highest corner used is 5.
  for (std::uint64_t t = 0; t < primitive.triangles; ++t) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    if (primitive.mode == modeTriangles) {
      a = indices[3 * t];
      b = indices[3 * t + 1];
      c = indices[3 * t + 2];
    } else if (primitive.mode == modeStrip) {
      // Every other triangle of a strip runs the other way round.
      a = indices[t + (t % 2)];
      // Swapping the first two corners on odd t keeps one winding: t = 0 takes corners 0, 1, 2; t
      // = 1 takes 2, 1, 3; t = 2 takes 2, 3, 4.
      b = indices[t + 1 - (t % 2)];
      c = indices[t + 2];
    } else {
      // Each triangle of a fan shares corner 0: first 0, 1, 2, then 0, 2, 3. With no triangles the
      // loop body never runs, so an empty list is not read.
      a = indices[0];
      b = indices[t + 1];
      c = indices[t + 2];
    }
    // Exchanging the last two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
    const std::uint32_t face[3] = {first + a, mirrored ? first + c : first + b,
                                   mirrored ? first + b : first + c};
    Add_Face(mesh, face);
    // Pushed even when empty, so that colours stays parallel to the faces, one entry for each.
    colours.push_back(primitive.colour);
  }
  return true;
}

// Extensions a file may require that change nothing of its geometry.
bool Is_Harmless_Extension(std::string_view name) {
  // These are prefixes, so a whole family passes at once, such as KHR_materials_unlit.
  for (const std::string_view prefix : {"KHR_materials_", "KHR_texture_", "EXT_texture_",
                                        "KHR_lights_punctual", "KHR_xmp", "KHR_animation_"})
    if (name.starts_with(prefix)) return true;
  // An unlisted name counts as changing the geometry, as KHR_draco_mesh_compression does, and
  // Read_Document then refuses the file instead of drawing it wrongly.
  return false;
}

// Works in stages: check the asset and extensions, list the placed meshes, count what they would
// add, and only then reserve and fill mesh. A failure in the last stage can leave mesh partly
// filled.
bool Read_Document(GltfDocument& document, Mesh& mesh, std::vector<std::string>& warnings,
                   GltfProblem& problem) {
  const Json& root = document.root;
  if (!root.is_object()) return Refuse(problem, "", "not a glTF file: its JSON is not an object");
  const Json* asset = Member(root, "asset");
  if (asset == nullptr || !asset->is_object())
    return Refuse(problem, "", "not a glTF file: its JSON has no \"asset\" object");
  const GltfPlace assetPlace{*asset, "/asset", "the asset"};
  std::optional<std::string_view> version;
  std::optional<std::string_view> minVersion;
  if (!String_Member(assetPlace, "version", version, problem) ||
      !String_Member(assetPlace, "minVersion", minVersion, problem))
    return false;
  if (!version) return Refuse(problem, "/asset", "not a glTF file: its asset has no \"version\"");
  // Any 2.x passes here, since minor versions are meant to stay compatible. A file that truly
  // needs more than 2.0 says so in minVersion, tested next.
  if (!version->starts_with("2."))
    return Refuse(problem, "/asset/version",
                  "glTF version " + Quoted(*version) + " is not read, only 2.0");
  if (minVersion && *minVersion != "2.0")
    return Refuse(problem, "/asset/minVersion",
                  "the file needs glTF " + Quoted(*minVersion) + "; 2.0 is read");
  // Only required extensions can stop the reading; those a file merely lists as used are not
  // looked at.
  if (const Json* required = Member(root, "extensionsRequired"); required != nullptr) {
    for (std::size_t i = 0; required->is_array() && i < required->size(); ++i) {
      const Json& name = (*required)[i];
      if (name.is_string() && !Is_Harmless_Extension(name.get_ref<const std::string&>()))
        return Refuse(problem, "/extensionsRequired/" + std::to_string(i),
                      "the file requires the extension " +
                          Quoted(name.get_ref<const std::string&>()) + ", which is not read");
    }
  }

  std::vector<MeshInstance> instances;
  if (!Mesh_Instances(document, instances, problem)) return false;
  // Each mesh's primitives once, then the counts of every instance against
  // the limits before anything is read or allocated for them.
  std::vector<std::optional<std::vector<Primitive>>> meshes(Item_Count(document, "meshes"));
  std::size_t dropped = 0;
  std::size_t unplaced = 0;
  std::uint64_t points = 0;
  std::uint64_t triangles = 0;
  for (const MeshInstance& instance : instances) {
    // Indexed by mesh number; an empty optional means not looked at yet, unlike a mesh with
    // nothing to draw. A mesh placed ten times is examined once, so its skipped primitives are
    // counted once in the warnings.
    if (!meshes[instance.mesh]) {
      std::vector<Primitive> primitives;
      if (!Mesh_Primitives(document, instance.mesh, instance.node + "/mesh", primitives, dropped,
                           unplaced, problem))
        return false;
      meshes[instance.mesh] = std::move(primitives);
    }
    for (const Primitive& primitive : *meshes[instance.mesh]) {
      // Counted per instance, as each gets its own copy of the points: 1000 points under 50 nodes
      // count as 50000. The test after each addition stops at the node that crosses the limit.
      points += primitive.points;
      triangles += primitive.triangles;
      if (points > Max_Points)
        return Refuse(problem, instance.node,
                      "the scene places " + Over_Limit(points, "points", Max_Points));
      if (triangles > Max_Faces)
        return Refuse(problem, instance.node,
                      "the scene places " + Over_Limit(triangles, "triangles", Max_Faces));
    }
  }
  // The totals have passed the limits by now, so these sizes are bounded. Each triangle takes
  // three corners and one face end.
  mesh.points.reserve(points);
  mesh.corners.reserve(3 * triangles);
  mesh.faceEnds.reserve(triangles);
  std::vector<std::optional<MeshColour>> colours;
  colours.reserve(triangles);
  bool coloured = false;
  for (const MeshInstance& instance : instances) {
    for (const Primitive& primitive : *meshes[instance.mesh]) {
      if (!Add_Primitive(document, primitive, instance, mesh, colours, problem)) return false;
      // A coloured primitive that makes no triangle does not count, since no face would show its
      // colour.
      coloured = coloured || (primitive.colour.has_value() && primitive.triangles > 0);
    }
  }
  // Handed over only when some face has a colour; faces without one then keep an empty entry.
  if (coloured) mesh.colours = std::move(colours);
  if (dropped > 0)
    warnings.push_back("dropped " + Counted(dropped, "primitive", "primitives") +
                       " of points or lines");
  if (unplaced > 0)
    warnings.push_back("dropped " + Counted(unplaced, "primitive", "primitives") +
                       " without positions");
  return true;
}

}  // namespace

bool Is_Glb(std::string_view bytes) {
  return bytes.starts_with("glTF");
}

std::vector<std::string> Gltf_Buffer_Files(std::string_view bytes) {
  GltfDocument document;
  ReadError error;
  // A GLB gives no names. JSON that does not parse gives none either, and its error is dropped
  // here because Read_Gltf meets it again on the same bytes.
  if (Is_Glb(bytes) || !Parse_Json(bytes, document.root, error)) return {};
  return Buffer_Files(document);
}

// Errors arrive in two forms: Split_Glb fills error itself, while the JSON stages give a line or a
// JSON pointer that located turns into the final error.
bool Read_Gltf(std::string_view bytes, const CompanionFiles& companions, Mesh& mesh,
               ReadError& error, std::vector<std::string>& warnings) {
  const bool glb = Is_Glb(bytes);
  std::string_view json = bytes;
  GltfDocument document;
  // Borrowed, like the views into bytes; document lives no longer than this call.
  document.companions = &companions;
  if (glb && !Split_Glb(bytes, json, document.binaryChunk, error)) return false;
  // In a GLB the line is the JSON chunk's.
  const auto located = [&](std::size_t line, std::string text) {
    if (line == 0) return Fail(error, 0, std::move(text));
    // The line counts within the chunk, not the file, so it goes into the text and error.line
    // stays 0.
    if (glb) return Fail(error, 0, "JSON chunk, line " + std::to_string(line) + ": " + text);
    return Fail(error, line, std::move(text));
  };
  ReadError syntax;
  if (!Parse_Json(json, document.root, syntax)) return located(syntax.line, syntax.text);
  GltfProblem problem;
  if (Read_Document(document, mesh, warnings, problem)) return true;
  // An empty pointer stands for the file as a whole and gets no line. The line is looked up in the
  // text only after a failure.
  return located(problem.pointer.empty() ? 0 : Json_Line(json, problem.pointer), problem.text);
}
