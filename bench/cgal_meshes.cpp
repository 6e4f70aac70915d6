/*
 * Looks for the unpacked meshes in the build folder and, when they are absent, shells out to fetch
 * and then unpack them; if either command fails the path is empty.
 */
#include "bench/cgal_meshes.h"

#include <cstdlib>
#include <filesystem>

std::string Cgal_Mesh_Folder() {
  const std::string data = SOLIDS_BINARY_DIR "/debian-data";
  std::string meshes = data + "/libcgal-demo-data/data/meshes";
  if (std::filesystem::exists(meshes)) return meshes;
  // Redirected to stderr, so the script's output stays out of a report on stdout.
  const std::string fetch =
      SOLIDS_SOURCE_DIR "/tools/fetch-debian-data libcgal-demo '" + data + "' >&2";
  if (std::system(fetch.c_str()) != 0) return {};
  const std::string unpack = "mkdir -p '" + data + "/libcgal-demo-data' && tar -xzf '" + data +
                             "/libcgal-demo/usr/share/doc/libcgal-dev/data.tar.gz' -C '" + data +
                             "/libcgal-demo-data' data/meshes";
  if (std::system(unpack.c_str()) != 0) return {};
  return meshes;
}
