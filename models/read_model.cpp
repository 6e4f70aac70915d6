/*
 * Turns a file or bytes in memory into a Mesh by guessing the format and handing the bytes to that
 * format's reader. The path versions load the file and then join the bytes version, so the checks
 * on size, emptiness and vertices sit in one place. A reader's error gets the file's name there,
 * and its warnings are passed on only after success.
 */
#include "models/read_model.h"

#include "models/file_bytes.h"
#include "models/limits.h"
#include "models/model_format.h"
#include "models/readers.h"

namespace {

bool Read_As(ModelFormat format, std::string_view bytes, const CompanionFiles& companions,
             Mesh& mesh, ReadError& error, std::vector<std::string>& warnings) {
  switch (format) {
    case ModelFormat::off:
      return Read_Off(bytes, mesh, error);
    case ModelFormat::obj:
      return Read_Obj(bytes, mesh, error);
    case ModelFormat::stl:
      return Read_Stl(bytes, mesh, error);
    case ModelFormat::ply:
      return Read_Ply(bytes, mesh, error);
    case ModelFormat::gltf:
      return Read_Gltf(bytes, companions, mesh, error, warnings);
    case ModelFormat::threeMf:
      return Read_3mf(bytes, mesh, error, warnings);
    case ModelFormat::unknown:
      break;
  }
  // Reached only for an unknown format; each other case returns.
  return Fail(error, 0, "not an OFF, OBJ, STL, PLY, glTF or 3MF file");
}

}  // namespace

bool Read_Model_Bytes(std::string_view bytes, std::string_view name,
                      const CompanionFiles& companions, Mesh& mesh, std::string& message,
                      std::vector<std::string>& warnings) {
  mesh = Mesh{};
  // Editors on some systems start a text file with a UTF-8 byte-order mark;
  // a binary STL header may start with anything, so it keeps its bytes.
  constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
  // Done before the size tests and the format guess, so a file holding only the mark counts as
  // empty.
  if (bytes.starts_with(byteOrderMark) && !Is_Binary_Stl(bytes))
    bytes.remove_prefix(byteOrderMark.size());
  ReadError error;
  std::vector<std::string> said;
  bool read = false;
  if (bytes.size() > Max_File_Bytes)
    Fail(error, 0, File_Too_Large(bytes.size(), Max_File_Bytes));
  else if (bytes.empty())
    Fail(error, 0, "empty file");
  else if (Read_As(Guess_Model_Format(bytes, name), bytes, companions, mesh, error, said))
    read = mesh.points.empty() ? Fail(error, 0, "no vertices") : true;
  // A reader may have filled part of mesh before failing, so it is emptied again.
  if (!read) {
    mesh = Mesh{};
    message = Message_For(name, error);
    return false;
  }
  for (const std::string& warning : said)
    warnings.push_back(Escaped(name, name.size()) + ": " + warning);
  return true;
}

bool Read_Model_Bytes(std::string_view bytes, std::string_view name, Mesh& mesh,
                      std::string& message) {
  std::vector<std::string> warnings;
  return Read_Model_Bytes(bytes, name, NoCompanions(), mesh, message, warnings);
}

bool Read_Model_File(const std::string& path, Mesh& mesh, std::string& message,
                     std::vector<std::string>& warnings) {
  // Needed here too, as a failed load returns before Read_Model_Bytes can clear mesh.
  mesh = Mesh{};
  std::string bytes;
  std::string problem;
  if (!Read_File_Bytes(path, Max_File_Bytes, bytes, problem)) {
    message = Message_For(path, ReadError{0, problem});
    return false;
  }
  return Read_Model_Bytes(bytes, path, FolderCompanions(path), mesh, message, warnings);
}

bool Read_Model_File(const std::string& path, Mesh& mesh, std::string& message) {
  std::vector<std::string> warnings;
  return Read_Model_File(path, mesh, message, warnings);
}
