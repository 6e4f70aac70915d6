// Reading and making ready the model files of one scene, before graphics
// start: the programs', the tools' and the web page's one way in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/companion_files.h"
#include "models/model.h"

// Reads the files in order (at most maxModels) and makes each ready as
// model i of their number. On the first failure returns false, leaves models
// empty and sets message to one line naming the file ("cube.off:7: ...");
// more than maxModels files are refused at once. When all are shown, every
// warning is one line appended to warnings (none on a refusal, which is the
// one line to say). The caller adds its program's name in front of each.
// look is Prepare_Model's.
bool Load_Model_Files(std::span<const std::string> paths, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings,
                      const ModelLook& look = {});
// Files given together (the web page's): those that a glTF among them names
// as its buffers are read with it and are not models of their own.
bool Load_Model_Bytes(std::span<const ModelBytes> files, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings,
                      const ModelLook& look = {});

// The file at path read again as model index (1..count) of count, a version
// of the file that model keep came from, placed as keep was (not rescaled):
// true with fresh ready; false with message one line naming the file.
bool Reload_Model_File(const std::string& path, int index, int count, const Model& keep,
                       Model& fresh, std::string& message, std::vector<std::string>& warnings);

// A model file known by its name and size before its bytes are read.
struct ModelSize {
  std::string name;
  std::uint64_t bytes = 0;
};

// Whether files of these sizes pass Load_Model_Bytes's checks of their
// number and sizes; if not, false with message set as it would set it (a
// ".bin" file, a glTF's buffer, is not counted as a model). The web page
// asks before it reads a byte, so that six files or one of gigabytes are
// refused without being held in memory.
bool Check_Model_Sizes(std::span<const ModelSize> files, std::string& message);

// Whether a file of this name is taken for a glTF's buffer before it is
// read: its extension is ".bin".
bool Is_Buffer_File(std::string_view name);
