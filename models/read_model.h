// Reading a model file (OFF, Wavefront OBJ, STL, PLY, glTF 2.0, 3MF) into a
// Mesh. The format is taken from the content first and the name's extension
// second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/companion_files.h"
#include "models/mesh.h"

// Reads the file at path, and the files beside it that it names (a glTF's
// buffers). On failure returns false, leaves mesh empty and sets message to
// one line naming the file (as path gives it) and, for the text formats,
// the line: "cube.off:7: expected 3 coordinates, found 2". Bytes of the
// file in a message are escaped (\xNN). Warnings of the reader (parts of
// the file not drawn) are appended to warnings, each a line naming the
// file. The caller adds its program's name in front.
bool Read_Model_File(const std::string& path, Mesh& mesh, std::string& message,
                     std::vector<std::string>& warnings);
bool Read_Model_File(const std::string& path, Mesh& mesh, std::string& message);

// The same over bytes already in memory (the web page's file picker); name
// stands for the file in messages and gives the extension; the files it
// names are read through companions.
bool Read_Model_Bytes(std::string_view bytes, std::string_view name,
                      const CompanionFiles& companions, Mesh& mesh, std::string& message,
                      std::vector<std::string>& warnings);
// With no files beside it, its warnings dropped.
bool Read_Model_Bytes(std::string_view bytes, std::string_view name, Mesh& mesh,
                      std::string& message);
