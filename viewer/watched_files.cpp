/*
 * Compares each file's size and time with those of its last read. Look marks a file due once a
 * change has held still for two looks, and Read_Due reloads the due ones into the caller's models.
 * A failed reload leaves its message in the file's entry, where Note finds it.
 */
#include "viewer/watched_files.h"

#include <system_error>
#include <utility>

#include "models/load_models.h"

WatchedFiles::WatchedFiles(std::vector<std::string> paths, std::vector<Model>& models,
                           std::function<void(std::string_view)> tell)
    : models_(models), tell_(std::move(tell)) {
  for (std::string& path : paths) {
    const Stamp stamp = Stamp_Of(path);
    files_.push_back({std::move(path), stamp, std::nullopt, false, ""});
  }
}

WatchedFiles::Stamp WatchedFiles::Stamp_Of(const std::string& path) {
  std::error_code error;
  Stamp stamp;
  stamp.size = std::filesystem::file_size(path, error);
  // A file that cannot be examined gets the empty stamp, so its disappearance counts as a change.
  if (error) return {};
  stamp.time = std::filesystem::last_write_time(path, error);
  if (error) return {};
  stamp.present = true;
  return stamp;
}

bool WatchedFiles::Look() {
  bool due = false;
  for (File& file : files_) {
    const Stamp now = Stamp_Of(file.path);
    if (now == file.read) {
      file.seen.reset();  // changed and changed back: nothing to read
    } else if (file.seen == now) {
      // Last read at stamp A, a file saved as B is noted at one look and due at the next.
      file.due = true;
    } else {
      file.seen = now;  // still changing, or just changed
    }
    due = due || file.due;
  }
  return due;
}

std::vector<std::size_t> WatchedFiles::Read_Due() {
  std::vector<std::size_t> replaced;
  const int count = static_cast<int>(models_.size());
  for (std::size_t i = 0; i < files_.size() && i < models_.size(); ++i) {
    File& file = files_[i];
    // A due file that went back to its old stamp before this call has no seen stamp; the read one
    // then stays.
    if (!file.due) continue;
    // What was seen is what is read: a save meanwhile shows as a change.
    file.read = file.seen.value_or(file.read);
    file.seen.reset();
    file.due = false;
    Model fresh;
    std::string message;
    std::vector<std::string> warnings;
    if (!Reload_Model_File(file.path, static_cast<int>(i + 1), count, models_[i], fresh, message,
                           warnings)) {
      // The read stamp is already updated, so a refused version is not tried again until the file
      // changes.
      file.refusal = message;
      tell_(message);
      continue;
    }
    for (const std::string& warning : warnings)
      tell_(warning);
    file.refusal.clear();
    models_[i] = std::move(fresh);
    replaced.push_back(i);
  }
  return replaced;
}

std::string WatchedFiles::Note() const {
  for (const File& file : files_) {
    if (!file.refusal.empty()) return file.refusal;
  }
  return "";
}
