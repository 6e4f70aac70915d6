// One reader a format, each from the file's bytes to a Mesh. A reader checks
// every count against the bytes left and every index and number once, and
// hands on only what it has checked; on failure it sets error and the mesh
// may hold a part of the file (Read_Model_Bytes empties it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/mesh.h"
#include "models/read_error.h"

bool Read_Off(std::string_view text, Mesh& mesh, ReadError& error);
bool Read_Obj(std::string_view text, Mesh& mesh, ReadError& error);
// ASCII or binary, told apart by the content (see Is_Binary_Stl).
bool Read_Stl(std::string_view bytes, Mesh& mesh, ReadError& error);
bool Read_Ply(std::string_view bytes, Mesh& mesh, ReadError& error);

// Whether token is an OFF header word: [ST][C][N][4][n]OFF, perhaps with the
// first count run on ("OFF8", as some collections write it).
bool Is_Off_Header_Word(std::string_view token);

// Whether the size is exactly that of a binary STL file of the triangle
// count its header gives: 84 + 50 x count bytes.
bool Is_Binary_Stl(std::string_view bytes);

class CompanionFiles;

// glTF 2.0, JSON or GLB (told by the GLB's magic); a buffer in a file is read
// through companions. Warnings (primitives dropped) are appended, one line
// each without the file's name.
bool Read_Gltf(std::string_view bytes, const CompanionFiles& companions, Mesh& mesh,
               ReadError& error, std::vector<std::string>& warnings);

// 3MF: the ZIP package's model part and its build. Warnings (objects
// dropped) are appended, one line each without the file's name.
bool Read_3mf(std::string_view bytes, Mesh& mesh, ReadError& error,
              std::vector<std::string>& warnings);

// Whether bytes start with a GLB file's magic, "glTF".
bool Is_Glb(std::string_view bytes);

// The paths of the files a glTF's JSON names as its buffers (none for a GLB
// or a file that is not glTF JSON), for telling them from models among files
// given together.
std::vector<std::string> Gltf_Buffer_Files(std::string_view bytes);
