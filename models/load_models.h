// Reading and making ready the model files of one scene, before graphics
// start: the programs', the tools' and the web page's one way in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

// A model file already in memory (the web page's): its name, for messages
// and the status line, and its bytes.
struct ModelBytes {
  std::string name;
  std::string bytes;
};

// Reads the files in order (at most maxModels) and makes each ready as
// model i of their number. On the first failure returns false, leaves models
// empty and sets message to one line naming the file ("cube.off:7: ...");
// more than maxModels files are refused at once. When all are shown, every
// warning is one line appended to warnings (none on a refusal, which is the
// one line to say). The caller adds its program's name in front of each.
bool Load_Model_Files(std::span<const std::string> paths, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings);
bool Load_Model_Bytes(std::span<const ModelBytes> files, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings);
