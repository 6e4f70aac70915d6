// Debian's geomview package ships 28 OFF files: each is read (with the
// points and faces this table gives) or refused with one line naming it.
//   models_geomview_table ROOT     ROOT: the unpacked package
// (run by tools/fetch-debian-data, which fetches the package first). Every
// OFF file of the package must be in the table and every entry in the
// package. Exit code 0 when all agree, 1 otherwise.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "models/read_model.h"
#include "tests/hardening/fp_traps_on.h"

namespace {

// A row has either counts and a null refusal, or a refusal and zeros that Check does not compare.
struct GeomviewFile {
  const char* path;  // under usr/share/geomview
  std::size_t points;
  std::size_t faces;
  const char* refusal;  // after the path, when the file is refused
};

// Both texts follow the path directly, so they begin with the colon and the line number:
// "<path>:1: header word 4OFF: ...".
const char* const fourDimensions = ":1: header word 4OFF: vertices of 4 dimensions are not read";
const char* const appearance = ":1: Geomview appearance blocks are not read";

// The paths are relative to usr/share/geomview, with forward slashes, because main compares them
// as plain strings with the paths it finds on disk.
const GeomviewFile table[] = {
    {"geom/abstr.off", 36, 20, nullptr},
    {"geom/br2.off", 20, 12, nullptr},
    {"geom/cam.off", 5, 2, nullptr},
    {"geom/cone.off", 22, 40, nullptr},
    {"geom/cube.off", 8, 6, nullptr},
    {"geom/dodec.off", 20, 12, nullptr},
    {"geom/dodec2.off", 20, 12, nullptr},
    {"geom/facecube.off", 8, 6, nullptr},
    {"geom/hdodec.off", 20, 12, nullptr},
    {"geom/hypercube.off", 0, 0, fourDimensions},
    {"geom/icosa.off", 12, 20, nullptr},
    {"geom/mushroom.off", 226, 240, nullptr},
    {"geom/octa.off", 6, 8, nullptr},
    {"geom/pieces/cube1.off", 8, 6, nullptr},
    {"geom/spherical/dodecaplex.off", 0, 0, fourDimensions},
    {"geom/spherical/hypercube.off", 0, 0, fourDimensions},
    {"geom/spherical/octaplex.off", 0, 0, fourDimensions},
    {"geom/spherical/orthoplex.off", 0, 0, fourDimensions},
    {"geom/spherical/simplex.off", 0, 0, fourDimensions},
    {"geom/spherical/tetraplex.off", 0, 0, fourDimensions},
    {"geom/tetra.off", 4, 4, nullptr},
    {"geom/textured/dodec.off", 0, 0, appearance},
    {"geom/textured/square.off", 0, 0, appearance},
    {"geom/trapezoid.4d.off", 0, 0, fourDimensions},
    {"geom/tref.off", 1280, 320, nullptr},
    {"geom/unitcube.off", 8, 6, nullptr},
    {"geom/vertcube.off", 8, 6, nullptr},
    {"groups/hook.off", 21, 15, nullptr},
};

// Turns the outcome and the row into one line of text each and compares those. A wrong count, a
// wrong wording, a file read that should be refused and the reverse all fail in the same
// comparison, and the printed line shows what came instead. It is also what notices a row whose
// file is not in the package, since main looks only for files without a row.
bool Check(const std::string& folder, const GeomviewFile& entry) {
  const std::string path = folder + "/" + entry.path;
  Mesh mesh;
  std::string message;
  bool read = false;
  {
    // The inner block ends the life of traps right after the read, so they cover the reader and
    // not the formatting and printing below.
    const FpTrapsOn traps;
    read = Read_Model_File(path, mesh, message);
  }
  std::string got = read ? "reads " + std::to_string(mesh.points.size()) + " points, " +
                               std::to_string(Face_Count(mesh)) + " faces"
                         : message;
  std::string expected = entry.refusal == nullptr
                             ? "reads " + std::to_string(entry.points) + " points, " +
                                   std::to_string(entry.faces) + " faces"
                             : path + entry.refusal;
  const bool agrees = got == expected;
  std::printf("%s %s: %s\n", agrees ? "ok  " : "FAIL", entry.path, got.c_str());
  if (!agrees) std::printf("     expected: %s\n", expected.c_str());
  return agrees;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong call ends with 2, so that a script can tell it from the 1 of a disagreement.
  if (argc != 2) {
    std::fprintf(stderr, "usage: models_geomview_table ROOT\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/usr/share/geomview";
  bool allAgree = true;
  std::vector<std::string> listed;
  for (const GeomviewFile& entry : table) {
    // Check stands left of the && so that it runs for each row; the other way round, the first
    // failure would keep the later rows from being read and reported.
    allAgree = Check(folder, entry) && allAgree;
    listed.emplace_back(entry.path);
  }
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened does not throw: the loop runs
  // zero times and error keeps the reason.
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (file.path().extension() != ".off") continue;
    const std::string relative = std::filesystem::relative(file.path(), folder).string();
    if (std::find(listed.begin(), listed.end(), relative) == listed.end()) {
      std::printf("FAIL %s: an OFF file of the package the table does not know\n",
                  relative.c_str());
      allAgree = false;
    }
  }
  // Needed because a folder that did not open gives the loop no file to complain about, so the
  // scan would seem to have found nothing wrong.
  if (error) {
    std::printf("FAIL %s: %s\n", folder.c_str(), error.message().c_str());
    allAgree = false;
  }
  std::printf("%zu files of the table: %s\n", listed.size(), allAgree ? "all agree" : "FAILED");
  return allAgree ? 0 : 1;
}
