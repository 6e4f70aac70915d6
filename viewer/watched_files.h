// The model files of solids --watch, watched on disk: each is looked at
// every time the watch is, and read again once its size and modification
// time, changed since it was last read, are the same at two looks in a row
// (a save is over). A file removed and written again, as editors save, is
// followed by its name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"
#include "viewer/model_watch.h"

class WatchedFiles final : public ModelWatch {
 public:
  // paths[i] is the file of models[i]. Made before the files are first
  // read, so that a save during that reading is seen; models is filled by
  // the caller then, and kept alive by it. tell takes every line for the
  // user (a refusal, a warning), without the program's name.
  WatchedFiles(std::vector<std::string> paths, std::vector<Model>& models,
               std::function<void(std::string_view)> tell);

  // One look at every file: true when one is due to be read again.
  bool Look() override;
  // Reads every file due: a good version replaces its model, placed as the
  // first version was (not rescaled); a bad one is told and leaves the model
  // as it was.
  std::vector<std::size_t> Read_Due() override;
  // The refusal of the first file whose last version could not be shown.
  std::string Note() const override;

 private:
  struct Stamp {
    bool present = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
  };
  struct File {
    std::string path;
    Stamp read;                 // as it was when last read
    std::optional<Stamp> seen;  // a change seen at the last look
    bool due = false;
    std::string refusal;  // why its last version could not be shown
  };
  static Stamp Stamp_Of(const std::string& path);

  std::vector<File> files_;
  std::vector<Model>& models_;
  std::function<void(std::string_view)> tell_;
};
