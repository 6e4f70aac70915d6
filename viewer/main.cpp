// solids: the viewer in a window.
//
//   solids [FILE...]
//
// Without files the built-in scene; with 1 to 5 model files (OFF, OBJ, STL,
// PLY) a scene of those. The files are read before graphics start: a file
// that cannot be shown ends the program with one line and exit code 2,
// before any window opens.
#include <iostream>
#include <string>
#include <vector>

#include "models/load_models.h"
#include "platform/display.h"
#include "platform/process.h"
#include "platform/sdl/sdl_display.h"
#include "viewer/viewer.h"

namespace {

constexpr int badFile = 2;

}  // namespace

int main(int argc, char** argv) {
  Enable_Fp_Traps();
  const std::vector<std::string> files(argv + 1, argv + argc);
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const bool loaded = Load_Model_Files(files, models, message, warnings);
  for (const std::string& warning : warnings)
    std::cerr << "solids: " << warning << '\n';
  if (!loaded) {
    std::cerr << "solids: " << message << '\n';
    return badFile;
  }
  SdlDisplay display;
  Use_Display(display);
  return Run_Viewer_To_End(models).exitCode;
}
