// The model files of Debian's libcgal-demo data (meshes and point clouds of
// the real world, OFF, PLY ascii and binary, STL): every one is read, but
// the few this table refuses with their line; the points and faces of a few
// are given, and the sums over all of them, so that any change of what a
// reader reads shows.
//   models_cgal_table DATA     DATA: the unpacked data folder
// (run by tools/fetch-debian-data through cgal_meshes.sh). Exit code 0 when
// all agree, 1 otherwise.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "models/read_model.h"
#include "tests/hardening/fp_traps_on.h"

namespace {

// Its counts line says 7 faces; it has 8.
const std::map<std::string, std::string> refused = {
    {"meshes/prim.off", ":24: more than the 7 faces the counts line gives"}};

struct Counts {
  std::size_t points;
  std::size_t faces;
};

const std::map<std::string, Counts> known = {
    {"meshes/bunny00.off", {37706, 75408}}, {"meshes/pig.stl", {50544, 16848}},
    {"meshes/sphere.stl", {960, 320}},      {"meshes/sphere.ply", {162, 320}},
    {"meshes/colored_tetra.ply", {4, 4}},   {"points_3/oni.ply", {1435, 0}},
};

constexpr std::size_t filesRead = 153;
constexpr std::size_t pointsRead = 658787;
constexpr std::size_t facesRead = 821299;

bool Is_Model_File(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".off" || extension == ".obj" || extension == ".stl" || extension == ".ply";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: models_cgal_table DATA\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  bool allAgree = true;
  std::size_t files = 0;
  std::size_t points = 0;
  std::size_t faces = 0;
  std::size_t refusals = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || !Is_Model_File(entry.path())) continue;
    const std::string relative = std::filesystem::relative(entry.path(), folder).string();
    Mesh mesh;
    std::string message;
    bool read = false;
    {
      const FpTrapsOn traps;
      read = Read_Model_File(entry.path().string(), mesh, message);
    }
    if (!read) {
      const auto refusal = refused.find(relative);
      const bool expected =
          refusal != refused.end() && message == entry.path().string() + refusal->second;
      std::printf("%s %s\n", expected ? "ok  " : "FAIL", message.c_str());
      allAgree = allAgree && expected;
      refusals += expected ? 1 : 0;
      continue;
    }
    ++files;
    points += mesh.points.size();
    faces += Face_Count(mesh);
    const auto counts = known.find(relative);
    if (counts != known.end() &&
        (counts->second.points != mesh.points.size() || counts->second.faces != Face_Count(mesh))) {
      std::printf("FAIL %s: %zu points, %zu faces; expected %zu, %zu\n", relative.c_str(),
                  mesh.points.size(), Face_Count(mesh), counts->second.points,
                  counts->second.faces);
      allAgree = false;
    }
  }
  if (error) {
    std::printf("FAIL %s: %s\n", folder.string().c_str(), error.message().c_str());
    allAgree = false;
  }
  if (refusals != refused.size()) allAgree = false;
  const bool sums = files == filesRead && points == pointsRead && faces == facesRead;
  std::printf("%s %zu files read (%zu expected), %zu points (%zu), %zu faces (%zu); %zu refused\n",
              sums ? "ok  " : "FAIL", files, filesRead, points, pointsRead, faces, facesRead,
              refusals);
  return allAgree && sums ? 0 : 1;
}
