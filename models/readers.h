// One reader a format, each from the file's bytes to a Mesh. A reader checks
// every count against the bytes left and every index and number once, and
// hands on only what it has checked; on failure it sets error and the mesh
// may hold a part of the file (Read_Model_Bytes empties it).
#pragma once

#include <string_view>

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
