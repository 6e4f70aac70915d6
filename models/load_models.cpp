#include "models/load_models.h"

#include "models/file_bytes.h"
#include "models/limits.h"
#include "models/read_error.h"
#include "models/read_model.h"

namespace {

bool Too_Many(std::size_t count, std::string& message) {
  if (count <= static_cast<std::size_t>(maxModels)) return false;
  message =
      "at most " + std::to_string(maxModels) + " model files, " + std::to_string(count) + " given";
  return true;
}

// Reads and prepares files[i] for every i, with read(i, mesh, message) the
// reading of one.
template <typename Read>
bool Load(std::size_t count, Read read, std::span<const std::string_view> names,
          std::vector<Model>& models, std::string& message, std::vector<std::string>& warnings,
          Real creaseAngle) {
  models.clear();
  if (Too_Many(count, message)) return false;
  models.reserve(count);
  // Said only when every file is shown: a refusal is the one line.
  std::vector<std::string> said;
  for (std::size_t i = 0; i < count; ++i) {
    // The mesh goes once its model is ready: only the pieces stay.
    Mesh mesh;
    Model model;
    if (!read(i, mesh, message) ||
        !Prepare_Model(mesh, names[i], static_cast<int>(i + 1), static_cast<int>(count), model,
                       message, said, creaseAngle)) {
      models.clear();
      return false;
    }
    models.push_back(std::move(model));
  }
  warnings.insert(warnings.end(), said.begin(), said.end());
  return true;
}

}  // namespace

bool Load_Model_Files(std::span<const std::string> paths, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings, Real creaseAngle) {
  const std::vector<std::string_view> names(paths.begin(), paths.end());
  return Load(
      paths.size(),
      [&](std::size_t i, Mesh& mesh, std::string& error) {
        return Read_Model_File(paths[i], mesh, error);
      },
      names, models, message, warnings, creaseAngle);
}

bool Load_Model_Bytes(std::span<const ModelBytes> files, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings, Real creaseAngle) {
  std::vector<std::string_view> names;
  for (const ModelBytes& file : files)
    names.emplace_back(file.name);
  return Load(
      files.size(),
      [&](std::size_t i, Mesh& mesh, std::string& error) {
        return Read_Model_Bytes(files[i].bytes, files[i].name, mesh, error);
      },
      names, models, message, warnings, creaseAngle);
}

bool Check_Model_Sizes(std::span<const ModelSize> files, std::string& message) {
  if (Too_Many(files.size(), message)) return false;
  for (const ModelSize& file : files) {
    if (file.bytes > Max_File_Bytes) {
      message = Message_For(file.name, ReadError{0, File_Too_Large(file.bytes, Max_File_Bytes)});
      return false;
    }
  }
  return true;
}
