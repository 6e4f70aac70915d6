// Reading a model file (OFF, Wavefront OBJ, STL, PLY) into a Mesh. The
// format is taken from the content first and the name's extension second.
#pragma once

#include <string>
#include <string_view>

#include "models/mesh.h"

// Reads the file at path. On failure returns false, leaves mesh empty and
// sets message to one line naming the file (as path gives it) and, for the
// text formats, the line: "cube.off:7: expected 3 coordinates, found 2".
// Bytes of the file in a message are escaped (\xNN). The caller adds its
// program's name in front.
bool Read_Model_File(const std::string& path, Mesh& mesh, std::string& message);

// The same over bytes already in memory (the web page's file picker); name
// stands for the file in messages and gives the extension.
bool Read_Model_Bytes(std::string_view bytes, std::string_view name, Mesh& mesh,
                      std::string& message);
