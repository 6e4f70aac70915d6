// The files a model names beside itself (a glTF's buffers): found in the
// model's own folder on disk, or among the files given with it (the web
// page's picker and drops), and in no other place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A model file already in memory (the web page's): its name, for messages
// and the status line, and its bytes.
struct ModelBytes {
  std::string name;
  std::string bytes;
};

class CompanionFiles {
 public:
  virtual ~CompanionFiles() = default;
  // Reads the file at relative, a path below the model's folder with no
  // "." or ".." segment (the reader has checked it), of at most limit
  // bytes. On failure returns false with problem set to why, without the
  // path: "cannot open: No such file or directory".
  virtual bool Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
                    std::string& problem) const = 0;
};

// A model on its own: every file it names is missing.
class NoCompanions final : public CompanionFiles {
 public:
  bool Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
            std::string& problem) const override;
};

// The files of the folder that holds the model at modelPath.
class FolderCompanions final : public CompanionFiles {
 public:
  explicit FolderCompanions(std::string_view modelPath);
  bool Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
            std::string& problem) const override;

 private:
  std::string folder_;  // with its trailing slash, or empty for the working folder
};

// Files given together, known by their names alone: a path names the file
// of its last segment (a page's files come without their folders).
class GivenCompanions final : public CompanionFiles {
 public:
  explicit GivenCompanions(std::span<const ModelBytes> files) : files_(files) {}
  bool Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
            std::string& problem) const override;

 private:
  std::span<const ModelBytes> files_;
};

// The last segment of a path: "b.bin" of "a/b.bin".
std::string_view Last_Segment(std::string_view path);
