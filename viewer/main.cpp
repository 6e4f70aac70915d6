// solids: the viewer in a window.
//
//   solids [--crease DEG] [--flat] [--watch] [FILE...]
//   solids --help | --version
//
// Without files the built-in scene; with 1 to 5 model files (OFF, OBJ, STL,
// PLY, glTF, 3MF) a scene of those. The files are read before graphics start: a file
// that cannot be shown ends the program with one line and exit code 2,
// before any window opens. With --watch a file that changes is read again
// while the program waits for a key.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/load_models.h"
#include "platform/display.h"
#include "platform/process.h"
#include "platform/sdl/sdl_display.h"
#include "viewer/command_line.h"
#include "viewer/viewer.h"
#include "viewer/watched_files.h"

namespace {

// Starts the lines main writes to standard error and the --version line. The help text below
// spells the name out itself, so a new name must be put there too.
constexpr std::string_view program = "solids";

// --help: every option and argument, the keys and the exit codes, in one
// place.
constexpr std::string_view help = R"(Usage: solids [--crease DEG] [--flat] [--watch] [FILE...]
       solids --help | --version

Shows polyhedral solids in perspective as a wire-frame in a window. Select a
solid or the viewpoint and move or rotate it with the arrow and page keys; H
shows the scene once with its hidden edges removed.

Without FILE the scene is the built-in one: a cylinder, a hemisphere, a
pyramid, a house and a plane. With 1 to 5 model files it is those, in slots 1
to 5, each named after its file. The formats are OFF, Wavefront OBJ, STL
(ASCII or binary), PLY (ASCII or binary), glTF 2.0 (.gltf with its buffers
beside it, or .glb) and 3MF, told apart by the content first and the name's
extension second.

A model's wire-frame draws its outline against what lies behind
(silhouettes), its sharp edges (creases), its open borders and its edges of
more than two faces; the hidden-line view draws the same lines, those in
sight, over its faces shaded by a light at the eye.

Options:
  --crease DEG an edge between two faces of a model meeting at DEG degrees or
               more (0 to 180; 40 unless told) is a sharp edge; 0 makes every
               edge a line, as a plain wire-frame
  --flat       a model's faces in their own colours, not shaded
               (--crease 0 --flat: every face outlined, as the built-in scene)
  --watch      look at the files about twice a second while waiting for a key,
               and read one again once a change to it is over (its size and
               time stay the same for two looks): its model is rebuilt in
               place, placed and scaled as its first version was, keeping
               the eye, the selection and the mode. A version that cannot be
               shown leaves the last good one on the screen and says why on
               standard error and in the window's title. Needs a FILE.
  --help       print this help and exit
  --version    print the name and version and exit
  --           every argument after it is a file, even one that starts with -

Keys (letters in either case):
  1 ... 5              select a solid (drawn dashed)
  V                    select the viewpoint
  M                    arrow and page keys move the selection
  R                    arrow and page keys rotate the selection
  Left, Right          move along x, or turn about y
  Up, Down             move along y, or turn about x
  Page Up, Page Down   move along z by -1 / +1
  H                    hidden edges removed, until the next key
  C                    clear and rebuild the scene at its start
  Q, Esc               quit

Mouse, pen and touch: a drag on the picture gives an arrow key every 32
pixels of the 640 x 480 picture so that the picture follows the pointer (for
the viewpoint, the opposite arrows); the wheel gives Page Up away from you,
Page Down towards you.

Exit status:
  0              quit (also on closing the window, SIGINT, SIGTERM)
  1              no display to open the window on, or the hidden-line view
                 found its faces inconsistent (each says so), or standard
                 output could not be written
  2              a bad command line, or a model file that cannot be shown
                 (one line naming it), before any window opens
  200, 205, 207  a division by zero, an overflow or an invalid operation
)";

}  // namespace

// Reads the arguments in one pass, then the model files, and only then makes the display, so that
// each bad argument or file returns while there is still no window.
int main(int argc, char** argv) {
  std::vector<std::string> files;
  bool onlyFiles = false;
  bool watching = false;
  ModelLook look;
  // Like the other views of arguments, it points into argv, which lasts as long as main.
  std::string_view modelOption;  // the first option that acts on model files
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" is taken as a file name, and so is an empty argument. After "--" even "--help" or
    // a second "--" is one.
    if (onlyFiles || !argument.starts_with('-') || argument == "-") {
      files.emplace_back(argument);
    } else if (argument == "--") {
      onlyFiles = true;
    } else if (argument == "--crease") {
      if (i + 1 >= arguments.size()) return Bad_Command_Line(program, "--crease needs a value");
      // The increment consumes the value, whatever it looks like: "--crease --flat" complains of
      // the angle '--flat' and does not set flat. When --crease is repeated, the last angle
      // counts.
      const std::optional<double> angle = Parse_Crease_Angle(arguments[++i]);
      if (!angle) return Bad_Command_Line(program, Bad_Crease_Angle(arguments[i]));
      look.creaseAngle = *angle;
      // Only the first such option is kept for the message: "--flat --crease 30" without a file
      // names --flat.
      if (modelOption.empty()) modelOption = argument;
    } else if (argument == "--flat") {
      look.flat = true;
      if (modelOption.empty()) modelOption = argument;
    } else if (argument == "--watch") {
      watching = true;
      if (modelOption.empty()) modelOption = argument;
    } else if (argument == "--help") {
      // Answered as soon as it is reached: an unknown option before it still ends with 2, while
      // whatever follows it is not looked at.
      std::cout << help;
      return Output_Written(program, 0);
    } else if (argument == "--version") {
      Print_Version(program);
      return Output_Written(program, 0);
    } else {
      return Bad_Command_Line(program, "unknown option '" + std::string(argument) + "'");
    }
  }

  // Checked only after the loop, because files may come after the options: "--flat cube.off" and
  // "cube.off --flat" are equally good.
  if (!modelOption.empty() && files.empty())
    return Bad_Command_Line(program, Needs_A_Model(modelOption));

  // Turned on before loading, so the arithmetic on the models' numbers runs under the traps as the
  // viewer's does.
  Enable_Fp_Traps();
  // Declared before watch, which is given this vector: locals are destroyed in reverse order, so
  // models and files both outlive the watcher. When it stays empty, Build_Scene builds the five
  // built-in solids.
  std::vector<Model> models;
  // Made before the files are read, so that a save meanwhile is seen.
  std::optional<WatchedFiles> watch;
  if (watching) {
    // The vector is still empty here and is filled by Load_Model_Files below. The lambda captures
    // nothing, as program is a constant at namespace scope, so it can be kept and called at any
    // later time.
    watch.emplace(files, models,
                  [](std::string_view line) { std::cerr << program << ": " << line << '\n'; });
  }
  std::string message;
  std::vector<std::string> warnings;
  const bool loaded = Load_Model_Files(files, models, message, warnings, look);
  // Printed before the result is looked at, so that warnings gathered ahead of a failure are shown
  // too, above the line that tells of it.
  for (const std::string& warning : warnings)
    std::cerr << program << ": " << warning << '\n';
  if (!loaded) {
    std::cerr << program << ": " << message << '\n';
    return badCommandLine;
  }
  // Made only once the models are loaded. It lives until main returns, so it is there for the
  // whole run of the viewer, and it must be handed to Use_Display before that run starts.
  SdlDisplay display;
  Use_Display(display);
  // The viewer runs to its end first, as the argument of the call; only then is standard output
  // flushed. A failing exit code such as 205 is kept even if that flush fails, while 0 becomes 1.
  // Without --watch the pointer is null, and the key loop then simply blocks in ReadKey instead of
  // looking at files between keys.
  return Output_Written(program, Run_Viewer_To_End(models, watch ? &*watch : nullptr).exitCode);
}
