// The snapshot tool's other pictures of one run: the page as SVG, the trace
// of the painter, the hidden-line view painted face by face as an animated
// GIF and as the page after K faces. Each is made beside the PNG and leaves
// it and the call record as they were.
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "tests/support/gif_frames.h"
#include "tests/support/pictures.h"
#include "tests/viewer/snapshot_run.h"

namespace {

std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a shell command prints; nullopt when it fails.
std::optional<std::string> Output_Of(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string printed;
  std::array<char, 4096> buffer{};
  for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    printed.append(buffer.data(), n);
  if (pclose(pipe) != 0) return std::nullopt;
  return printed;
}

// Parsed by Python's XML parser: the root's tag and the attributes a renderer
// needs, then the first shape's (the background).
constexpr const char* describeSvg =
    "python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
    "s = [e for e in r if not e.tag.endswith('defs')][0]; "
    "print(r.tag, r.get('viewBox'), r.get('width'), r.get('height'), r.get('shape-rendering')); "
    "print(s.tag, s.get('width'), s.get('height'), s.get('fill'))\" ";

struct SvgCase {
  const char* name;
  const char* adapter;
  const char* keys;
  const char* size;  // "W H"
};

const SvgCase svgCases[] = {
    {"StartPicture", "vga", "", "640 480"},
    {"HiddenView", "vga", "h", "640 480"},
    {"HiddenViewAfterMovesOnEga", "ega", "3 r <Up>*2 h", "640 350"},
    {"HiddenViewOnCga", "cga", "2 <Left> h", "640 200"},
    {"WireFrameAfterTheHiddenView", "herc", "3 r <Up> h x", "720 348"},
};

void PrintTo(const SvgCase& c, std::ostream* os) {
  *os << c.name;
}

class SnapshotSvg : public SnapshotTool, public testing::WithParamInterface<SvgCase> {};

TEST_P(SnapshotSvg, IsWellFormedAndDrawsThePngsPixels) {
  const SvgCase& c = GetParam();
  const Path png = File("page.png");
  const Path svg = File("page.svg");
  const ToolRun run = Run(std::string("--adapter ") + c.adapter + " --keys \"" + c.keys +
                          "\" --svg " + svg.string() + " --out " + png.string());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::optional<std::string> described = Output_Of(describeSvg + svg.string());
  ASSERT_TRUE(described.has_value()) << "the SVG does not parse";
  const std::string size = c.size;
  const std::string width = size.substr(0, size.find(' '));
  const std::string height = size.substr(size.find(' ') + 1);
  EXPECT_EQ(*described, "{http://www.w3.org/2000/svg}svg 0 0 " + size + " " + size +
                            " crispEdges\n{http://www.w3.org/2000/svg}rect " + size + " #000000\n");

  if (!Can_Rasterise_Svg()) GTEST_SKIP() << "rsvg-convert is not installed (tools/setup --tests)";
  const std::optional<RgbPicture> raster = Read_Png_Rgb(png.string());
  const std::optional<RgbPicture> vector =
      Rasterise_Svg(svg.string(), std::stoi(width), std::stoi(height));
  ASSERT_TRUE(raster && vector);
  ASSERT_EQ(raster->pixels.size(), vector->pixels.size());
  long unlike = 0;
  for (std::size_t i = 0; i < raster->pixels.size(); ++i) {
    const Rgb& a = raster->pixels[i];
    const Rgb& b = vector->pixels[i];
    unlike += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
  }
  EXPECT_LE(unlike * 100, static_cast<long>(raster->pixels.size()))
      << unlike << " of " << raster->pixels.size() << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Tools, SnapshotSvg, testing::ValuesIn(svgCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotTool, TracesFilmsAndSvgsLeaveThePictureAndTheCallRecordAsTheyWere) {
  const std::string keys = "--keys \"3 r <Up> h x <Left> h\"";
  ASSERT_EQ(
      Run(keys + " --calls " + File("plain.txt").string() + " --out " + File("plain.png").string())
          .exitCode,
      0);
  const std::string withEverything = " --svg " + File("with.svg").string() + " --trace " +
                                     File("with.trace").string() + " --paint-anim " +
                                     File("with.gif").string() + " --every 3";
  for (const std::string& extra : {withEverything, std::string(" --paint-step 40")}) {
    SCOPED_TRACE(extra);
    std::string arguments = keys + " --calls " + File("with.txt").string();
    arguments += extra;
    arguments += " --out " + File("with.png").string();
    ASSERT_EQ(Run(arguments).exitCode, 0);
    EXPECT_EQ(Read_File(File("plain.txt")), Read_File(File("with.txt")));
  }
  // The step picture is another picture: the final one is compared without it.
  ASSERT_EQ(Run(keys + withEverything + " --out " + File("with.png").string()).exitCode, 0);
  EXPECT_EQ(Read_File(File("plain.png")), Read_File(File("with.png")));
}

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// "summary faces 153 painted 153 ..." as name -> number.
std::map<std::string, long> Summary_Of(const std::string& line) {
  std::map<std::string, long> values;
  std::istringstream in(line.substr(std::string("summary").size()));
  std::string name;
  long value = 0;
  while (in >> name >> value)
    values[name] = value;
  return values;
}

// Every hidden-line view of the keys in the trace: one event a line, faces
// named as the status line names the solids, each view closed by a summary
// whose counts are the view's own lines.
TEST_F(SnapshotTool, TraceHasAnEventALineAndASummaryPerView) {
  const Path trace = File("views.trace");
  // In the second view the cylinder, pushed into the hemisphere, is split.
  const ToolRun run = Run("--keys \"h x 1 <Right>*6 h x 4 h\" --trace " + trace.string() +
                          " --out " + File("page.png").string());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string face = "(Cylinder|Hemisphere|Pyramid|House|Plane):[0-9]+(\\.[ab])*";
  const std::regex line(std::regex_replace(
      std::string("scan [0-9]+ head @|compare @ @ "
                  "(p-behind-q|q-in-front-of-p|outlines-apart|conflict) "
                  "pEye=[01] pFar=[01] qEye=[01-] qFar=[01-]|move @ ahead-of @( both-marked)?|"
                  "split @ along @ -> @ @|forced @|paint @ side [12] colour [0-9]+ pattern [0-9]+"),
      std::regex("@"), face));
  std::map<std::string, long> seen;
  std::vector<std::string> splitLines;
  int views = 0;
  long splits = 0;
  for (const std::string& text : Lines_Of(Read_File(trace))) {
    const std::string kind = text.substr(0, text.find(' '));
    if (kind == "summary") {
      ++views;
      const std::map<std::string, long> summary = Summary_Of(text);
      EXPECT_EQ(summary.at("scans"), seen["scan"]) << text;
      EXPECT_EQ(summary.at("painted"), seen["paint"]) << text;
      EXPECT_EQ(summary.at("moves"), seen["move"]) << text;
      EXPECT_EQ(summary.at("splits"), seen["split"]) << text;
      EXPECT_EQ(summary.at("forced"), seen["forced"]) << text;
      EXPECT_LE(seen["compare"], summary.at("comparisons")) << text;
      EXPECT_EQ(summary.at("painted"), summary.at("faces") + summary.at("splits")) << text;
      splits += summary.at("splits");
      seen.clear();
      continue;
    }
    ASSERT_TRUE(std::regex_match(text, line)) << text;
    ++seen[kind];
    if (kind == "split") splitLines.push_back(text);
  }
  EXPECT_EQ(views, 3);
  EXPECT_TRUE(seen.empty()) << "lines after the last summary";
  EXPECT_GT(splits, 0);
  // A split names the face, the face whose plane cuts it, and its two pieces.
  const std::regex split("split (\\S+) along \\S+ -> (\\S+) (\\S+)");
  for (const std::string& text : splitLines) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, split)) << text;
    EXPECT_EQ(parts[2].str(), parts[1].str() + ".a");
    EXPECT_EQ(parts[3].str(), parts[1].str() + ".b");
  }
}

// The number of faces painted in the last view, from its trace.
long Painted_In_Last_View(const std::string& trace) {
  long painted = -1;
  for (const std::string& line : Lines_Of(trace)) {
    if (line.starts_with("summary")) painted = Summary_Of(line).at("painted");
  }
  return painted;
}

// Pixels of the GIF's frame (palette indices) that differ from the PNG, and
// the colours the frame has where they differ.
struct Difference {
  long pixels = -1;
  std::set<std::uint8_t> frameColours;
};

Difference Unlike(const std::vector<std::uint8_t>& frame, const std::vector<Rgb>& palette,
                  const RgbPicture& png) {
  Difference d;
  if (frame.size() != png.pixels.size()) return d;
  d.pixels = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const Rgb& a = palette[frame[i]];
    const Rgb& b = png.pixels[i];
    if (a.r != b.r || a.g != b.g || a.b != b.b) {
      ++d.pixels;
      d.frameColours.insert(frame[i]);
    }
  }
  return d;
}

struct FilmCase {
  const char* name;
  const char* adapter;
  const char* keys;
  int every;
};

const FilmCase filmCases[] = {
    {"StartScene", "vga", "h", 1},
    {"StartSceneSevenFacesAFrame", "vga", "h", 7},
    {"LastOfTwoViewsOnEga", "ega", "h x 3 r <Up>*2 h", 1},
    {"FromBelowOnHerc", "herc", "v <Down>*12 h", 5},
};

void PrintTo(const FilmCase& c, std::ostream* os) {
  *os << c.name;
}

class SnapshotFilm : public SnapshotTool, public testing::WithParamInterface<FilmCase> {};

// One frame a face painted (or N faces), then the finished picture, which is
// the view's PNG; every frame the whole page at (0, 0) in the PNG's palette;
// frame K the page after K faces but for the outline of the faces in hand.
TEST_P(SnapshotFilm, FramesAreTheFacesPaintedThenTheFinishedPicture) {
  const FilmCase& c = GetParam();
  const Path gif = File("view.gif");
  const Path png = File("view.png");
  const Path trace = File("view.trace");
  const std::string keys = std::string("--adapter ") + c.adapter + " --keys \"" + c.keys + "\"";
  const ToolRun run =
      Run(keys + " --paint-anim " + gif.string() + " --every " + std::to_string(c.every) +
          " --trace " + trace.string() + " --out " + png.string());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const long painted = Painted_In_Last_View(Read_File(trace));
  ASSERT_GT(painted, 0);

  const GifRead read = Read_Gif(gif.string());
  ASSERT_TRUE(read.ok) << read.error;
  const Adapter& adapter = *Find_Adapter(c.adapter);
  EXPECT_EQ(read.width, adapter.width);
  EXPECT_EQ(read.height, adapter.height);
  EXPECT_TRUE(read.everyFrameWholeAtOrigin);
  EXPECT_TRUE(read.loops);
  ASSERT_EQ(read.palette.size(), static_cast<std::size_t>(adapter.colours));
  for (std::size_t i = 0; i < read.palette.size(); ++i) {
    EXPECT_TRUE(read.palette[i].r == adapter.palette[i].r &&
                read.palette[i].g == adapter.palette[i].g &&
                read.palette[i].b == adapter.palette[i].b)
        << "colour " << i;
  }
  const long frames = (painted + c.every - 1) / c.every + 1;
  ASSERT_EQ(static_cast<long>(read.frames.size()), frames);
  EXPECT_GT(read.delays.back(), read.delays.front()) << "the finished picture is held";

  const std::optional<RgbPicture> finished = Read_Png_Rgb(png.string());
  ASSERT_TRUE(finished);
  EXPECT_EQ(Unlike(read.frames.back(), read.palette, *finished).pixels, 0);

  // Frames K against --paint-step K: only the outline, in one colour, differs.
  for (const long frame : {1L, frames / 2, frames - 1}) {
    const long faces = std::min(frame * c.every, painted);
    SCOPED_TRACE("frame " + std::to_string(frame) + ", " + std::to_string(faces) + " faces");
    const Path step = File("step.png");
    ASSERT_EQ(
        Run(keys + " --paint-step " + std::to_string(faces) + " --out " + step.string()).exitCode,
        0);
    const std::optional<RgbPicture> after = Read_Png_Rgb(step.string());
    ASSERT_TRUE(after);
    const Difference d =
        Unlike(read.frames[static_cast<std::size_t>(frame - 1)], read.palette, *after);
    EXPECT_GT(d.pixels, 0) << "the faces in hand are outlined";
    EXPECT_EQ(d.frameColours.size(), 1U) << "in one colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, SnapshotFilm, testing::ValuesIn(filmCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotTool, TheStartScenesFilmIsUnderOneMebibyte) {
  const Path gif = File("start.gif");
  ASSERT_EQ(
      Run("--keys h --paint-anim " + gif.string() + " --out " + File("h.png").string()).exitCode,
      0);
  EXPECT_LT(std::filesystem::file_size(gif), 1U << 20);
}

// Before the first face the page is the wire-frame picture the view is
// painted over; after the last, the view itself.
TEST_F(SnapshotTool, PaintStepsRunFromTheWireFrameToTheView) {
  const auto picture = [&](const std::string& arguments) {
    const Path out = File("picture.png");
    EXPECT_EQ(Run(arguments + " --out " + out.string()).exitCode, 0);
    return Read_File(out);
  };
  const std::string trace = File("view.trace").string();
  const std::string view = picture("--keys \"3 r <Up> h\" --trace " + trace);
  const long painted = Painted_In_Last_View(Read_File(trace));
  EXPECT_EQ(picture("--keys \"3 r <Up> h\" --paint-step 0"), picture("--keys \"3 r <Up>\""));
  EXPECT_EQ(picture("--keys \"3 r <Up> h\" --paint-step " + std::to_string(painted)), view);
}

struct FilmRefusal {
  const char* arguments;
  int exitCode;
  const char* complaint;
};

TEST_F(SnapshotTool, FilmsThatCannotBeMadeSayWhy) {
  const FilmRefusal refusals[] = {
      {"--keys \"3 <Up>\" --paint-step 1", 1, "no hidden-line view"},
      {"--keys h --paint-step 100000", 1, "fewer than 100000"},
      {"--keys \"3 <Up>\" --paint-anim GIF", 1, "no hidden-line view"},
      {"--keys h --paint-anim /no-such-directory/a.gif", 1, "cannot write /no-such-directory"},
      {"--keys h --every 2", 2, "--every needs --paint-anim"},
      {"--keys h --paint-anim GIF --every 0", 2, "--every"},
      {"--keys h --paint-step -1", 2, "--paint-step"},
      {"--keys h --paint-step many", 2, "--paint-step"},
      {"--keys h --trace \"\"", 2, "--trace"},
      {"--keys h --trace /no-such-directory/t.txt", 1, "cannot write /no-such-directory"},
  };
  for (const FilmRefusal& r : refusals) {
    std::string arguments = r.arguments;
    if (const auto at = arguments.find("GIF"); at != std::string::npos)
      arguments.replace(at, 3, File("film.gif").string());
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments + " --out " + File("page.png").string());
    EXPECT_EQ(run.exitCode, r.exitCode);
    EXPECT_NE(run.errors.find(r.complaint), std::string::npos) << run.errors;
  }
}

// Each file the tool writes, in a folder that does not exist: the one line
// names the file and the system's reason, once, and the exit code is 1.
TEST_F(SnapshotTool, AFileThatCannotBeWrittenIsNamedWithItsReason) {
  const std::string nowhere = (dir_ / "no-such-directory").string();
  const std::string png = " --out " + File("page.png").string();
  const std::pair<std::string, std::string> outputs[] = {
      {"--svg " + nowhere + "/page.svg" + png, nowhere + "/page.svg"},
      {"--calls " + nowhere + "/calls.txt" + png, nowhere + "/calls.txt"},
      {"--keys h --trace " + nowhere + "/trace.txt" + png, nowhere + "/trace.txt"},
      {"--keys h --paint-anim " + nowhere + "/film.gif" + png, nowhere + "/film.gif"},
      {"--out " + nowhere + "/page.png", nowhere + "/page.png"},
      {"--keys h --paint-step 3 --out " + nowhere + "/step.png", nowhere + "/step.png"},
  };
  for (const auto& [arguments, file] : outputs) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "solids-snapshot: cannot write " + file + ": No such file or directory\n");
  }
  EXPECT_EQ(Run("--svg \"\"" + png).exitCode, 2);
}

}  // namespace
