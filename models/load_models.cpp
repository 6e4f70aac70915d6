/*
 * Turns a scene's files into models in two steps each: a reader fills a Mesh, then Prepare_Model
 * makes a Model of it. Files given by path and files given as bytes share one loop, which takes
 * the reading of file i as a function. That loop is all or nothing: the first failure empties the
 * list, and the warnings gathered up to then go nowhere. Reading one file again takes the same two
 * steps, but with the look and mapping of the model it replaces. The check of sizes needs only
 * names and byte counts, so it can run before the rest.
 */
#include "models/load_models.h"

#include <algorithm>

#include "models/file_bytes.h"
#include "models/limits.h"
#include "models/model_format.h"
#include "models/read_error.h"
#include "models/read_model.h"
#include "models/readers.h"
#include "models/text_cursor.h"

namespace {

// With maxModels at 5, a count of 5 passes and leaves message alone; 6 gives "at most 5 model
// files, 6 given".
bool Too_Many(std::size_t count, std::string& message) {
  if (count <= static_cast<std::size_t>(maxModels)) return false;
  message =
      "at most " + std::to_string(maxModels) + " model files, " + std::to_string(count) + " given";
  return true;
}

// Reads and prepares files[i] for every i, with read(i, mesh, message,
// warnings) the reading of one.
template <typename Read>
bool Load(std::size_t count, Read read, std::span<const std::string_view> names,
          std::vector<Model>& models, std::string& message, std::vector<std::string>& warnings,
          const ModelLook& look) {
  // Emptied before the count is checked, so that this refusal too leaves no models of an earlier
  // call.
  models.clear();
  if (Too_Many(count, message)) return false;
  models.reserve(count);
  // Said only when every file is shown: a refusal is the one line.
  std::vector<std::string> said;
  for (std::size_t i = 0; i < count; ++i) {
    // The mesh goes once its model is ready: only the pieces stay.
    Mesh mesh;
    Model model;
    // The order matters: Prepare_Model runs only on a mesh that was read in full. Its index counts
    // from 1, hence i + 1.
    if (!read(i, mesh, message, said) ||
        !Prepare_Model(mesh, names[i], static_cast<int>(i + 1), static_cast<int>(count), model,
                       message, said, look)) {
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
                      std::string& message, std::vector<std::string>& warnings,
                      const ModelLook& look) {
  // Views into the strings of paths, which outlive the call.
  const std::vector<std::string_view> names(paths.begin(), paths.end());
  return Load(
      paths.size(),
      [&](std::size_t i, Mesh& mesh, std::string& error, std::vector<std::string>& said) {
        return Read_Model_File(paths[i], mesh, error, said);
      },
      names, models, message, warnings, look);
}

bool Load_Model_Bytes(std::span<const ModelBytes> files, std::vector<Model>& models,
                      std::string& message, std::vector<std::string>& warnings,
                      const ModelLook& look) {
  // A file that a glTF among them names as a buffer goes with it; the rest
  // are the models, in their order.
  std::vector<std::string> buffers;
  // A pass of its own, since a glTF may stand after its buffer in the list.
  for (const ModelBytes& file : files) {
    if (Guess_Model_Format(file.bytes, file.name) != ModelFormat::gltf) continue;
    for (const std::string& path : Gltf_Buffer_Files(file.bytes))
      buffers.emplace_back(Last_Segment(path));
  }
  std::vector<const ModelBytes*> shown;
  std::vector<std::string_view> names;
  for (const ModelBytes& file : files) {
    if (std::find(buffers.begin(), buffers.end(), Last_Segment(file.name)) != buffers.end())
      continue;
    // shown and names grow together: Load pairs read(i) with names[i]. Buffers are left out of
    // both, so they do not count towards maxModels.
    shown.push_back(&file);
    names.emplace_back(file.name);
  }
  // Made from all the files, the skipped ones included, so that a glTF's reader can be given its
  // buffers.
  const GivenCompanions companions(files);
  return Load(
      shown.size(),
      [&](std::size_t i, Mesh& mesh, std::string& error, std::vector<std::string>& said) {
        return Read_Model_Bytes(shown[i]->bytes, shown[i]->name, companions, mesh, error, said);
      },
      names, models, message, warnings, look);
}

bool Is_Buffer_File(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && Equals_Ignoring_Case(name.substr(dot), ".bin");
}

bool Reload_Model_File(const std::string& path, int index, int count, const Model& keep,
                       Model& fresh, std::string& message, std::vector<std::string>& warnings) {
  Mesh mesh;
  // Said only when the version is shown: a refusal is the one line.
  std::vector<std::string> said;
  // fresh must be another object than keep: Prepare_Model resets its output before it reads the
  // mapping it is pointed to.
  if (!Read_Model_File(path, mesh, message, said) ||
      !Prepare_Model(mesh, path, index, count, fresh, message, said, keep.madeWith,
                     &keep.mapping)) {
    return false;
  }
  warnings.insert(warnings.end(), said.begin(), said.end());
  return true;
}

bool Check_Model_Sizes(std::span<const ModelSize> files, std::string& message) {
  const auto models = std::count_if(
      files.begin(), files.end(), [](const ModelSize& file) { return !Is_Buffer_File(file.name); });
  if (Too_Many(static_cast<std::size_t>(models), message)) return false;
  // Buffers, left out of the count above, are still held to the size limit; a file of exactly
  // Max_File_Bytes passes.
  for (const ModelSize& file : files) {
    if (file.bytes > Max_File_Bytes) {
      message = Message_For(file.name, ReadError{0, File_Too_Large(file.bytes, Max_File_Bytes)});
      return false;
    }
  }
  return true;
}
