// The meshes of Debian's libcgal-demo data, for the benchmarks: fetched
// into the build folder when first needed (tools/fetch-debian-data) and
// unpacked there once.
#pragma once

#include <string>

// The folder of the archive's meshes; empty when the package cannot be
// fetched (offline).
std::string Cgal_Mesh_Folder();
