// solids-snapshot: runs the viewer on the in-memory display with a key script
// and writes a page as a PNG file.
//
//   solids-snapshot [OPTION]... --out FILE.png     (the options: --help)
//
// --trace writes the painter's steps in every hidden-line view, --paint-anim
// the last view painted face by face, and --paint-step K makes the picture
// the page after the first K faces of the last view.
//
// With --model (up to 5 times) the scene is those model files, read before
// graphics start as the program reads them: a file that cannot be shown
// ends the tool with one line and exit code 2, and no picture.
// The picture is taken when the script is used up and the program asks for
// another key, or when the program ends after graphics started. Exit code:
// the program's when it ended, 0 when it stopped at a wait for a key, 2 on
// bad arguments.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lines/scene_lines.h"
#include "models/load_models.h"
#include "pictures/png_writer.h"
#include "pictures/svg_picture.h"
#include "pictures/write_result.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/memory_display.h"
#include "platform/page_cut.h"
#include "platform/process.h"
#include "tools/key_script.h"
#include "tools/paint_film.h"
#include "viewer/command_line.h"
#include "viewer/paint_trace.h"
#include "viewer/viewer.h"

namespace {

constexpr std::string_view program = "solids-snapshot";
constexpr int maxEvery = 1'000'000;

// --help: every option, the key tokens and the exit codes, in one place.
constexpr std::string_view help = R"(Usage: solids-snapshot [OPTION]... --out FILE.png
       solids-snapshot --help | --version

Runs solids on a display in memory with a script of keys and writes the page
as a PNG file when the script is used up and the program asks for another
key, or when the program ends. Prints what the program printed.

Options (each at most once, but --model):
  --adapter vga|ega|cga|herc|none  the adapter the display stands for (vga)
  --keys "TOKENS"                  the key script (none: the start picture)
  --page visual|active             the page shown (the default) or drawn on
  --calls FILE                     write every graphics and keyboard call,
                                   one a line with its arguments
  --svg FILE.svg                   write the page as vector graphics too
                                   (all of it, as at the end)
  --crop LEFT,TOP,WIDTH,HEIGHT     write only this rectangle of the page
  --scale N|1/N                    make each pixel N x N pixels, or each
                                   N x N square one pixel (N from 1 to 64)
  --model FILE                     a model file (OFF, OBJ, STL, PLY, glTF,
                                   3MF) for the scene; up to 5, in slots 1 to 5
  --crease DEG                     with --model: edges of faces meeting at
                                   DEG degrees or more (0 to 180; 40) are
                                   sharp; 0 makes every edge a line
  --flat                           with --model: faces in their own colours,
                                   not shaded (--crease 0 --flat: outlined)
  --trace FILE                     write the painter's steps in every
                                   hidden-line view, one event a line
  --paint-anim FILE.gif            write the last hidden-line view painted
                                   face by face as an animated GIF
  --every N                        with --paint-anim: N faces a frame (1)
  --paint-step K                   the picture is the page after the first K
                                   faces of the last hidden-line view
  --lines FILE.svg|FILE.hpgl       write the lines the hidden-line view shows
                                   of the scene when the script ends, as
                                   paths for a pen plotter (by the extension)
  --paper A4|A3|A5|letter|WxH      with --lines: the paper, in landscape;
                                   WxH in millimetres (A4)
  --margin MM                      with --lines: the margin (10)
  --pen MM                         with --lines: the pen's width (0.3)
  --hidden-lines                   with --lines: add the hidden parts, dashed
                                   (a layer "hidden"; pen 2 in HPGL)
  --out FILE.png                   the picture to write (required)
  --help                           print this help and exit
  --version                        print the name and version and exit

Key tokens, separated by spaces: a character stands for its key; <Up> <Down>
<Left> <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del> <Esc> <Enter> <Space>
and <F1> to <F12> name keys; TOKEN*N repeats a token N times. The pointer, as
the window takes it, in page pixels (x right, y down): <Drag DX,DY> presses
the primary button at the page's centre, moves it DX, DY a pixel at a time
and releases it; <Press>, <Move DX,DY> (one motion) and <Release> do that in
parts; <Wheel N> turns the wheel N notches (away from the user when N > 0).

Exit status:
  0              the script was used up at a wait for a key, or the program
                 quit
  1              a file or standard output could not be written, or the
                 program ended with 1 (as with --adapter none: no graphics,
                 no picture), or the keys show no hidden-line view for
                 --paint-anim or --paint-step
  2              a bad command line, or a model file that cannot be shown
  200, 205, 207  the program's arithmetic failed
)";

// What the command line asked for, with defaults where an option was not given. modelOption and
// asked are views into argv, so they hold only as long as main's arguments do; the other texts are
// copies.
struct Options {
  std::string adapter = "vga";
  std::string keys;
  bool activePage = false;
  std::optional<std::string> calls;
  std::optional<std::string> svg;
  std::optional<PageArea> crop;
  PageZoom zoom;
  std::vector<std::string> models;
  ModelLook look;
  std::string_view modelOption;  // the first option that acts on model files
  std::optional<std::string> trace;
  FilmRequest film;
  std::optional<std::string> lines;
  LinesRequest linesRequest;
  std::string out;
  std::string_view asked;  // "--help" or "--version": answered instead of a run
};

// Either options is set and error is empty, or options is empty and error holds the message for
// the user.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

// A whole number that is all of text.
std::optional<int> Parse_Int(std::string_view text) {
  int value = 0;
  const char* const end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so stop must reach the end: "12px"
  // reads 12 but stops at 'p' and is refused. Leading spaces, a plus sign and values too large for
  // int are refused as well. A minus sign is read; the range is left to the callers.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// LEFT,TOP,WIDTH,HEIGHT; what the area may be is Cut_Page's to say.
std::optional<PageArea> Parse_Crop(std::string_view text) {
  std::array<int, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The first three numbers must end at a comma and the last takes the whole rest. So "1,2,3"
    // fails for want of a third comma, and "1,2,3,4,5" fails because "4,5" is no whole number.
    const std::size_t comma = i + 1 < numbers.size() ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> number = Parse_Int(text.substr(0, comma));
    if (!number) return std::nullopt;
    numbers[i] = *number;
    // After the last number comma equals the text's size, and one more would step past the end,
    // which remove_prefix does not allow.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return PageArea{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// N enlarges, 1/N shrinks.
std::optional<PageZoom> Parse_Scale(std::string_view text) {
  // "1/4" becomes {1, 4} and "4" becomes {4, 1}, so one side is 1 in each result. "3/2" is
  // refused, as it neither starts with "1/" nor is a whole number.
  const bool shrink = text.starts_with("1/");
  if (shrink) text.remove_prefix(2);
  const std::optional<int> factor = Parse_Int(text);
  if (!factor || *factor < 1 || *factor > maxZoom) return std::nullopt;
  return shrink ? PageZoom{1, *factor} : PageZoom{*factor, 1};
}

// %g drops trailing zeros, so 297.0 prints as 297 and 215.9 stays 215.9. It gives six significant
// digits and an exponent for extreme values, so 32 characters hold any double.
std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Reads the options in one pass, then checks the rules between them, which must wait because
// options may come in any order. The first error found is returned at once. --help and --version
// end the pass where they stand, so --out is not needed with them, but a mistake to their left is
// reported instead.
ParsedOptions Parse_Arguments(const std::vector<std::string_view>& args) {
  Options options;
  std::vector<std::string_view> seen;
  bool haveOut = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name == "--help" || name == "--version") {
      options.asked = name;
      return {options, ""};
    }
    // Names are checked first, so a misspelt option is called unknown rather than one without a
    // value. A new option must be added both here and in a branch below: the last branch treats
    // whatever passed this list without a branch of its own as --out.
    if (name != "--adapter" && name != "--keys" && name != "--page" && name != "--calls" &&
        name != "--svg" && name != "--crop" && name != "--scale" && name != "--model" &&
        name != "--trace" && name != "--paint-anim" && name != "--every" &&
        name != "--paint-step" && name != "--lines" && name != "--paper" && name != "--margin" &&
        name != "--pen" && name != "--hidden-lines" && name != "--out" && name != "--crease" &&
        name != "--flat") {
      return {std::nullopt,
              std::string(name.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                  std::string(name) + "'"};
    }
    // Every option is given once, but --model once a file.
    if (name != "--model") {
      for (const std::string_view earlier : seen) {
        if (earlier == name) return {std::nullopt, std::string(name) + " given twice"};
      }
      seen.push_back(name);
    }
    // Options without a value must be dealt with before the next argument is taken, or it would be
    // swallowed as their value.
    if (name == "--hidden-lines") {
      options.linesRequest.hiddenLines = true;
      continue;
    }
    if (name == "--flat") {
      options.look.flat = true;
      if (options.modelOption.empty()) options.modelOption = name;
      continue;
    }
    // The next argument is the value whatever it looks like: in "--keys --help" the script is
    // "--help" and no help is printed. An empty value passes here; the branches that need a file
    // name refuse it.
    if (i + 1 >= args.size()) return {std::nullopt, std::string(name) + " needs a value"};
    const std::string_view value = args[++i];
    if (name == "--adapter") {
      if (value != "vga" && value != "ega" && value != "cga" && value != "herc" &&
          value != "none") {
        return {std::nullopt,
                "unknown adapter '" + std::string(value) + "' (vga, ega, cga, herc or none)"};
      }
      options.adapter = value;
    } else if (name == "--keys") {
      options.keys = value;
    } else if (name == "--page") {
      if (value != "visual" && value != "active") {
        return {std::nullopt, "unknown page '" + std::string(value) + "' (visual or active)"};
      }
      options.activePage = value == "active";
    } else if (name == "--calls") {
      if (value.empty()) return {std::nullopt, "--calls needs a file name"};
      options.calls = std::string(value);
    } else if (name == "--svg") {
      if (value.empty()) return {std::nullopt, "--svg needs a file name"};
      options.svg = std::string(value);
    } else if (name == "--crop") {
      options.crop = Parse_Crop(value);
      if (!options.crop) {
        return {std::nullopt, "--crop needs LEFT,TOP,WIDTH,HEIGHT in whole pixels, not '" +
                                  std::string(value) + "'"};
      }
    } else if (name == "--scale") {
      const std::optional<PageZoom> zoom = Parse_Scale(value);
      if (!zoom) {
        return {std::nullopt, "--scale needs N or 1/N (N from 1 to " + std::to_string(maxZoom) +
                                  "), not '" + std::string(value) + "'"};
      }
      options.zoom = *zoom;
    } else if (name == "--model") {
      if (value.empty()) return {std::nullopt, "--model needs a file name"};
      options.models.emplace_back(value);
    } else if (name == "--crease") {
      const std::optional<double> angle = Parse_Crease_Angle(value);
      if (!angle) return {std::nullopt, Bad_Crease_Angle(value)};
      options.look.creaseAngle = *angle;
      if (options.modelOption.empty()) options.modelOption = name;
    } else if (name == "--trace") {
      if (value.empty()) return {std::nullopt, "--trace needs a file name"};
      options.trace = std::string(value);
    } else if (name == "--paint-anim") {
      if (value.empty()) return {std::nullopt, "--paint-anim needs a file name"};
      options.film.gif = std::string(value);
    } else if (name == "--every") {
      const std::optional<int> every = Parse_Int(value);
      if (!every || *every < 1 || *every > maxEvery) {
        return {std::nullopt, "--every needs a number of faces from 1 to " +
                                  std::to_string(maxEvery) + ", not '" + std::string(value) + "'"};
      }
      options.film.every = *every;
    } else if (name == "--paint-step") {
      const std::optional<int> step = Parse_Int(value);
      // 0 is allowed and means the page before the first face, which PaintFilm copies when a
      // drawing starts. There is no upper limit, since the number of faces is not known yet; too
      // large a K ends in Why_No_Step's message.
      if (!step || *step < 0) {
        return {std::nullopt,
                "--paint-step needs a number of faces, not '" + std::string(value) + "'"};
      }
      options.film.step = *step;
    } else if (name == "--lines") {
      const std::optional<PlotFormat> format = Plot_Format_Of(value);
      if (!format) {
        return {std::nullopt, "--lines needs a file name ending in .svg or .hpgl, not '" +
                                  std::string(value) + "'"};
      }
      options.lines = std::string(value);
      options.linesRequest.format = *format;
    } else if (name == "--paper") {
      const std::optional<Paper> paper = Parse_Paper(value);
      if (!paper) {
        return {std::nullopt,
                "--paper needs A4, A3, A5, letter or WIDTHxHEIGHT in millimetres, not '" +
                    std::string(value) + "'"};
      }
      options.linesRequest.paper = *paper;
    } else if (name == "--margin" || name == "--pen") {
      const std::optional<double> mm = Parse_Millimetres(value);
      const bool pen = name == "--pen";
      // A pen from a hair to 10 mm; a margin of no size or more.
      if (!mm || (pen ? *mm <= 0 || *mm > 10 : *mm < 0)) {
        return {std::nullopt, std::string(name) + " needs a number of millimetres" +
                                  (pen ? " above 0, at most 10" : " from 0") + ", not '" +
                                  std::string(value) + "'"};
      }
      (pen ? options.linesRequest.pen : options.linesRequest.margin) = *mm;
    } else {
      if (value.empty()) return {std::nullopt, "--out needs a file name"};
      options.out = value;
      haveOut = true;
    }
  }
  if (!haveOut) return {std::nullopt, "--out FILE.png is required"};
  if (!options.modelOption.empty() && options.models.empty())
    return {std::nullopt, Needs_A_Model(options.modelOption)};
  // film.every is 1 whether it was left alone or given as 1, so only seen can tell that --every
  // was on the line. The plotter options below are looked up there for the same reason.
  if (std::find(seen.begin(), seen.end(), "--every") != seen.end() && !options.film.gif) {
    return {std::nullopt, "--every needs --paint-anim"};
  }
  for (const std::string_view option : {"--paper", "--margin", "--pen", "--hidden-lines"}) {
    if (std::find(seen.begin(), seen.end(), option) != seen.end() && !options.lines) {
      return {std::nullopt, std::string(option) + " needs --lines"};
    }
  }
  const Paper& paper = options.linesRequest.paper;
  // The margin is taken from both sides, so twice its width must stay below the shorter side: on a
  // sheet of 297 x 210 mm, 105 gives 210 and is refused, while 104 leaves a strip of 2 mm. The
  // test comes last because --paper may follow --margin.
  if (2 * options.linesRequest.margin >= std::min(paper.width, paper.height)) {
    return {std::nullopt, "--margin leaves no room on the paper (" + Millimetres(paper.width) +
                              " x " + Millimetres(paper.height) + " mm)"};
  }
  return {options, ""};
}

// The memory display, with the pages kept when graphics close: a program
// that ends (Quit, a stop of the hidden-line remover) leaves its picture.
class SnapshotDisplay final : public Display {
 public:
  explicit SnapshotDisplay(MemoryDisplay& inner) : inner_(inner) {}

  const Adapter* Detect() override { return inner_.Detect(); }
  bool Open(const Framebuffer& screen) override {
    const bool opened = inner_.Open(screen);
    // Set only after a successful start, so Picture stays null when there are no graphics. It
    // points at the caller's framebuffer, not at a copy, and so shows the pages as they are when
    // asked.
    if (opened) screen_ = &screen;
    return opened;
  }
  void Close() override {
    // Copied before the inner display closes, so nothing done to the pages from then on reaches
    // the picture. Without a successful Open there is nothing to copy.
    if (screen_ != nullptr) closed_ = *screen_;
    inner_.Close();
  }
  unsigned char Take_Key(Framebuffer& screen) override { return inner_.Take_Key(screen); }
  bool Key_Waiting(Framebuffer& screen) override { return inner_.Key_Waiting(screen); }
  void Set_Drag_Sense(DragSense sense) override { inner_.Set_Drag_Sense(sense); }
  bool Recording() const override { return inner_.Recording(); }
  void Record(std::string_view call) override { inner_.Record(call); }

  // The pages to write: as they were at CloseGraph, else as they are now;
  // none when graphics never started.
  const Framebuffer* Picture() const {
    // screen_ stays set after Close, so the copy must be looked at first or the live pages would
    // be written instead.
    if (closed_) return &*closed_;
    return screen_;
  }

 private:
  MemoryDisplay& inner_;
  const Framebuffer* screen_ = nullptr;
  std::optional<Framebuffer> closed_;
};

// Writes one call a line. errno is cleared so that an older failure is not given as the reason,
// and the flush comes before the test because a full disk may show only when buffered text goes
// out. A file that did not open needs no test of its own: its stream stays failed through the
// loop.
WriteResult Write_Calls(const std::string& path, const std::vector<std::string>& calls) {
  errno = 0;
  std::ofstream file(path);
  for (const std::string& call : calls)
    file << call << '\n';
  file.flush();
  if (!file) return {false, System_Reason()};
  return {true, ""};
}

// The lines the hidden-line view shows of the scene as it is now.
WriteResult Write_Lines(const std::string& path, const LinesRequest& request) {
  // The text is made in full before the path is used, so a margin that leaves no room does not
  // touch a file already there.
  const SceneLines scene = Lines_Of_Scene();
  const std::optional<std::string> text = Lines_File_Text(scene, request);
  if (!text) return {false, "the margin leaves no room for the picture"};
  return Write_Whole_File(path, *text);
}

}  // namespace

// Reads the command line, loads the models, runs the viewer on the memory display and then writes
// the files asked for. A bad command line, key script or model returns before an output file is
// opened. After the run, a file that cannot be written sets the status to 1 without stopping the
// others; only a refused cut returns early.
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedOptions parsed = Parse_Arguments(args);
  if (!parsed.options) return Bad_Command_Line(program, parsed.error);
  if (parsed.options->asked == "--help") {
    std::cout << help;
    return Output_Written(program, 0);
  }
  if (parsed.options->asked == "--version") {
    Print_Version(program);
    return Output_Written(program, 0);
  }
  const Options& options = *parsed.options;
  const KeyScript script = Parse_Key_Script(options.keys);
  if (!script.ok) return Bad_Command_Line(program, script.error);

  Enable_Fp_Traps();
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const bool loaded = Load_Model_Files(options.models, models, message, warnings, options.look);
  // Printed before the outcome is looked at, so the warnings appear for a failed load too.
  for (const std::string& warning : warnings)
    std::cerr << program << ": " << warning << '\n';
  if (!loaded) {
    std::cerr << program << ": " << message << '\n';
    return badCommandLine;
  }

  MemoryDisplay memory(options.adapter);
  // The inputs, the recorder and the SVG listener must be in place before the run: once the viewer
  // has control, main can add no key and would miss the calls already made.
  memory.Push_Inputs(script.inputs);
  if (options.calls) memory.Start_Recording();
  SvgPicture svg;
  if (options.svg) memory.Listen(&svg);
  SnapshotDisplay display(memory);
  Use_Display(display);

  // The painter is watched only when a trace or a film is asked for.
  std::ofstream traceFile;
  std::string traceError;  // why the file did not open
  if (options.trace) {
    errno = 0;
    traceFile.open(*options.trace);
    // The reason is saved now because the run in between may change errno. The run goes on all the
    // same, and the failure is reported after it.
    if (!traceFile) traceError = System_Reason();
  }
  PaintTrace trace([&](std::string_view line) { traceFile << line << '\n'; });
  PaintFilm film(options.film);
  BothObservers both(trace, film);
  const bool filming = options.film.gif || options.film.step;
  // Watch_Painter is given a single observer, so a trace and a film wanted together go in through
  // both.
  if (options.trace && filming) {
    Watch_Painter(&both);
  } else if (options.trace) {
    Watch_Painter(&trace);
  } else if (filming) {
    Watch_Painter(&film);
  }

  const ViewerEnd end = Run_Viewer_To_End(models);
  // Taken off at once: trace and film are locals here, and from now on they hold just what the run
  // painted.
  Watch_Painter(nullptr);

  // What the program printed comes first, as it would on a terminal.
  int status = Output_Written(program, end.exitCode);
  // A failed file puts 1 in place of the program's own exit code, and main goes on to the next
  // file. An empty reason leaves out the colon.
  const auto failed = [&](const std::string& file, const std::string& why) {
    std::cerr << program << ": cannot write " << file << (why.empty() ? "" : ": ") << why << '\n';
    status = 1;
  };
  if (options.trace) {
    errno = 0;
    // Buffered lines may fail only now, so the flush decides. A file that never opened is caught
    // here too, its stream still failed, and then the reason saved before the run is printed.
    if (!traceFile.flush())
      failed(*options.trace, traceError.empty() ? System_Reason() : traceError);
  }
  if (options.film.gif) {
    // With no hidden-line view in the run, film still holds the failure it was built with, so this
    // reports why there is no animation.
    if (const WriteResult written = film.Finish_Gif(); !written) {
      failed(*options.film.gif, written.error);
    }
  }
  if (options.calls) {
    if (const WriteResult written = Write_Calls(*options.calls, memory.Calls()); !written) {
      failed(*options.calls, written.error);
    }
  }
  // Null when graphics never started: the PNG and the SVG are then skipped without a message here,
  // and the status stays as it is.
  if (const Framebuffer* picture = display.Picture()) {
    const int page = options.activePage ? picture->activePage : picture->visualPage;
    // The PNG may be the page after the first K faces, a part of it, zoomed;
    // the SVG is always all of the page.
    const Framebuffer* png = picture;
    int pngPage = page;
    if (options.film.step) {
      // The page the painter paints on.
      png = film.Step_Picture();
      // png is null when no view was drawn or fewer than K faces were painted. Page 0 is then only
      // a filler, since png is tested before the page is used.
      pngPage = png != nullptr ? png->activePage : 0;
    }
    // Declared outside the block below because png may point into it until the PNG is written.
    PageCut cut;
    if (png != nullptr && (options.crop || options.zoom.enlarge > 1 || options.zoom.shrink > 1)) {
      // Without --crop the area is the whole page: --scale 1/2 alone on a page of 640 x 480 takes
      // {0, 0, 640, 480}.
      const PageArea area = options.crop.value_or(PageArea{0, 0, png->width, png->height});
      cut = Cut_Page(*png, pngPage, area, options.zoom);
      // The area could not be checked with the other arguments, since the page's size is known
      // only once graphics have started. A refusal counts as a bad command line: the PNG, the SVG
      // and the lines are not written, though the trace, the animation and the calls have been
      // dealt with by then.
      if (!cut.picture) {
        Reset_Graphics();
        return Bad_Command_Line(program, "cannot cut the picture: " + cut.error);
      }
      png = &*cut.picture;
      // The result stands on page 0 of the cut picture, whichever page it was taken from.
      pngPage = 0;
    }
    // Only --paint-step can leave png null here, so Why_No_Step has a reason to give.
    if (png == nullptr) {
      failed(options.out, film.Why_No_Step());
    } else if (const PngResult written = Write_Png(options.out, *png, pngPage); !written) {
      failed(options.out, written.error);
    }
    if (options.svg) {
      if (const WriteResult written = svg.Write(*options.svg, *picture, page); !written) {
        failed(*options.svg, written.error);
      }
    }
  }
  // The lines come last: finding them asks the graphics state (the
  // viewport) through calls that must not reach the files above.
  if (options.lines) {
    // The lines come from the scene still in memory, so the viewer must have stopped at a wait for
    // a key. A program that ended is a failure here even when its picture was written.
    if (end.ended || display.Picture() == nullptr) {
      failed(*options.lines, "the program ended: no scene to draw the lines of");
    } else if (const WriteResult written = Write_Lines(*options.lines, options.linesRequest);
               !written) {
      failed(*options.lines, written.error);
    }
  }
  // display is a local of main that graphics were told to use, so the reset comes before each
  // return after the run.
  Reset_Graphics();
  return status;
}
