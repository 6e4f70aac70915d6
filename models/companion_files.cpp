/*
 * Three sources for the files a model names: one refuses every request, one reads below the
 * model's folder on disk, and one searches files already in memory.
 */
#include "models/companion_files.h"

#include "models/file_bytes.h"

bool NoCompanions::Read(const std::string& /*relative*/, std::uint64_t /*limit*/,
                        std::string& /*bytes*/, std::string& problem) const {
  problem = "not given with the model";
  return false;
}

FolderCompanions::FolderCompanions(std::string_view modelPath) {
  // Keeping the slash lets Read append the relative path directly: "m/a.gltf" gives "m/".
  const std::size_t slash = modelPath.rfind('/');
  if (slash != std::string_view::npos) folder_ = modelPath.substr(0, slash + 1);
}

bool FolderCompanions::Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
                            std::string& problem) const {
  return Read_File_Bytes(folder_ + relative, limit, bytes, problem);
}

// The first file with a matching last segment decides, even when it is over the limit; bytes is
// written only on success.
bool GivenCompanions::Read(const std::string& relative, std::uint64_t limit, std::string& bytes,
                           std::string& problem) const {
  const std::string_view wanted = Last_Segment(relative);
  for (const ModelBytes& file : files_) {
    if (Last_Segment(file.name) != wanted) continue;
    if (file.bytes.size() > limit) {
      problem = File_Too_Large(file.bytes.size(), limit);
      return false;
    }
    bytes = file.bytes;
    return true;
  }
  problem = "not given with the model";
  return false;
}

// The result views the caller's characters, so it must not outlive them.
std::string_view Last_Segment(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
