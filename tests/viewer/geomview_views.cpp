// Debian's geomview package ships 28 OFF files: each is loaded as the
// programs load it and shown in both modes, or refused with one line naming
// it, as this table says.
//   viewer_geomview_views ROOT     ROOT: the unpacked package
// (run by tools/fetch-debian-data, which fetches the package first). Every
// file is shown as a wire-frame while built, then in the hidden-line view
// ("h"); it must draw lines, paint faces and never stop the program. Exit
// code 0 when all agree, 1 otherwise.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "models/load_models.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/store.h"
#include "tests/hardening/fp_traps_on.h"
#include "viewer/object_table.h"
#include "viewer/viewer.h"

namespace {

struct GeomviewView {
  const char* path;  // under usr/share/geomview
  // In the store once built: vertices, edges, polygons.
  std::size_t vertices;
  std::size_t edges;
  std::size_t polygons;
  const char* refusal;  // after the path, when the file is refused
};

const char* const fourDimensions = ":1: header word 4OFF: vertices of 4 dimensions are not read";
const char* const appearance = ":1: Geomview appearance blocks are not read";

const GeomviewView table[] = {
    {"geom/abstr.off", 36, 54, 20, nullptr},
    {"geom/br2.off", 20, 30, 12, nullptr},
    {"geom/cam.off", 5, 6, 2, nullptr},
    {"geom/cone.off", 22, 60, 40, nullptr},
    {"geom/cube.off", 8, 12, 6, nullptr},
    {"geom/dodec.off", 20, 30, 12, nullptr},
    {"geom/dodec2.off", 20, 54, 36, nullptr},
    {"geom/facecube.off", 8, 12, 6, nullptr},
    {"geom/hdodec.off", 20, 30, 12, nullptr},
    {"geom/hypercube.off", 0, 0, 0, fourDimensions},
    {"geom/icosa.off", 12, 30, 20, nullptr},
    {"geom/mushroom.off", 226, 464, 240, nullptr},
    {"geom/octa.off", 6, 12, 8, nullptr},
    {"geom/pieces/cube1.off", 8, 12, 6, nullptr},
    {"geom/spherical/dodecaplex.off", 0, 0, 0, fourDimensions},
    {"geom/spherical/hypercube.off", 0, 0, 0, fourDimensions},
    {"geom/spherical/octaplex.off", 0, 0, 0, fourDimensions},
    {"geom/spherical/orthoplex.off", 0, 0, 0, fourDimensions},
    {"geom/spherical/simplex.off", 0, 0, 0, fourDimensions},
    {"geom/spherical/tetraplex.off", 0, 0, 0, fourDimensions},
    {"geom/tetra.off", 4, 6, 4, nullptr},
    {"geom/textured/dodec.off", 0, 0, 0, appearance},
    {"geom/textured/square.off", 0, 0, 0, appearance},
    {"geom/trapezoid.4d.off", 0, 0, 0, fourDimensions},
    {"geom/tref.off", 328, 903, 575, nullptr},
    {"geom/unitcube.off", 8, 12, 6, nullptr},
    {"geom/vertcube.off", 8, 12, 6, nullptr},
    {"groups/hook.off", 21, 42, 15, nullptr},
};

int Count(const std::vector<std::string>& calls, const std::string& name) {
  int count = 0;
  for (const std::string& call : calls)
    count += call.rfind(name + " ", 0) == 0;
  return count;
}

bool Check(const std::string& folder, const GeomviewView& entry) {
  const std::string path = folder + "/" + entry.path;
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const FpTrapsOn traps;
  if (!Load_Model_Files(std::vector<std::string>{path}, models, message, warnings)) {
    const bool agrees = entry.refusal != nullptr && message == path + entry.refusal;
    std::printf("%s %s: %s\n", agrees ? "ok  " : "FAIL", entry.path, message.c_str());
    return agrees;
  }
  MemoryDisplay display("vga");
  display.Push_Keys("h");
  display.Start_Recording();
  Reset_Graphics();
  Use_Display(display);
  const ViewerEnd end = Run_Viewer_To_End(models);
  const SceneObject& solid = *Object_Table()[1].solid;
  const auto length = [](const auto& list) {
    return static_cast<std::size_t>(std::distance(list.begin(), list.end()));
  };
  const std::size_t vertices = length(solid.vertices);
  const std::size_t edges = length(solid.edges);
  const std::size_t polygons = length(solid.polygons);
  const int lines = Count(display.Calls(), "Line");
  const int fills = Count(display.Calls(), "FillPoly") + Count(display.Calls(), "FillOnly");
  Reset_Graphics();
  const bool agrees = entry.refusal == nullptr && !end.ended && vertices == entry.vertices &&
                      edges == entry.edges && polygons == entry.polygons && lines > 0 && fills > 0;
  std::printf("%s %s: %zu vertices, %zu edges, %zu polygons; %d lines, %d faces painted%s\n",
              agrees ? "ok  " : "FAIL", entry.path, vertices, edges, polygons, lines, fills,
              end.ended ? "; the program ended" : "");
  for (const std::string& warning : warnings)
    std::printf("     %s\n", warning.c_str());
  return agrees;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: viewer_geomview_views ROOT\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/usr/share/geomview";
  bool allAgree = true;
  for (const GeomviewView& entry : table)
    allAgree = Check(folder, entry) && allAgree;
  std::printf("%zu files: %s\n", std::size(table), allAgree ? "all agree" : "FAILED");
  return allAgree ? 0 : 1;
}
