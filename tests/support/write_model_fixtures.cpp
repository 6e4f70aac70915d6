// Writes the model fixtures of the newer formats at build time, so that the
// tree holds no binary file: the tests' cube and L prism, each as OFF
// triangles, as glTF with its .bin beside it, as glTF with its buffer in a
// data URI, as GLB and as 3MF; and a GLB and a 3MF of one cube placed twice.
//   write-model-fixtures SOURCE_DATA OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "models/read_model.h"
#include "tests/support/model_writer.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "write-model-fixtures: cannot write %s\n", path.c_str());
  return false;
}

// A rotated instance (a quarter turn about z) and a scaled and moved one.
constexpr std::string_view twoInstances =
    R"([{"mesh": 0, "rotation": [0, 0, 0.7071067811865476, 0.7071067811865476]},
        {"mesh": 0, "scale": [2, 2, 2], "translation": [5, 0, 0]}])";

// The same as one object of two components of the cube's object: 3MF's
// transforms are rows, the last the translation.
std::string Two_Components(const Mesh& mesh) {
  std::string part = Model_Part_Of(mesh);
  const std::string assembly =
      "  <object id=\"2\" type=\"model\">\n   <components>\n"
      "    <component objectid=\"1\" transform=\"0 1 0 -1 0 0 0 0 1 0 0 0\"/>\n"
      "    <component objectid=\"1\" transform=\"2 0 0 0 2 0 0 0 2 5 0 0\"/>\n"
      "   </components>\n  </object>\n";
  part.insert(part.find(" </resources>"), assembly);
  part.replace(part.find("objectid=\"1\"/>\n </build>"), 12, "objectid=\"2\"");
  return part;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write-model-fixtures SOURCE_DATA OUT\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string out = std::string(argv[2]) + "/";
  bool written = true;
  for (const std::string stem : {"cube", "l_prism"}) {
    Mesh mesh;
    std::string message;
    std::string path = source;
    path.append("/").append(stem).append(".off");
    if (!Read_Model_File(path, mesh, message)) {
      std::fprintf(stderr, "write-model-fixtures: %s\n", message.c_str());
      return 1;
    }
    const GltfFiles gltf = Write_Gltf(mesh, stem + ".bin");
    written = written && Write(out + stem + "_triangles.off", Write_Off_Triangles(mesh)) &&
              Write(out + stem + ".gltf", gltf.json) && Write(out + stem + ".bin", gltf.bin) &&
              Write(out + stem + "_embedded.gltf", Write_Gltf(mesh, "").json) &&
              Write(out + stem + ".glb", Write_Glb(mesh)) &&
              Write(out + stem + ".3mf", Write_3mf(mesh));
    if (stem == std::string("cube"))
      written = written && Write(out + "two_cubes.glb", Write_Glb(mesh, twoInstances, "[0, 1]")) &&
                Write(out + "two_cubes.3mf", Package_Of(Two_Components(mesh)));
  }
  return written ? 0 : 1;
}
