// Model files through the programs as a user runs them: the hidden-line view
// of models through the snapshot tool against the tests' own depth buffer of
// the same placement, and files that cannot be shown, for both programs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/read_model.h"
#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/make_faces.h"
#include "tests/support/pictures.h"
#include "tests/viewer/snapshot_run.h"
#include "tests/viewer/viewer_run.h"
#include "tools/key_script.h"
#include "viewer/viewer.h"

namespace {

std::string Data(const std::string& name) {
  return std::string(SOLIDS_TEST_DATA) + "/" + name;
}

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The file's faces at the place the scene gives one model alone, worked out
// here: the centre of the points' box at the origin, the farthest point at
// distance 10. Faces are kept whole, concave ones too: the depth buffer
// fills by the even-odd rule. A face in the VGA colour its file gives (the
// fixtures give them exactly), else in colour 1, the first model's outside.
void Add_Placed_Faces(const std::string& path, SceneObject& obj) {
  Mesh mesh;
  std::string message;
  ASSERT_TRUE(Read_Model_File(path, mesh, message)) << message;
  Vec3 low = mesh.points[0];
  Vec3 high = mesh.points[0];
  for (const Vec3& p : mesh.points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  const Vec3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  Real farthest = 0;
  for (const Vec3& p : mesh.points)
    farthest = std::max(farthest, std::hypot(p.x - centre.x, p.y - centre.y, p.z - centre.z));
  const Real scale = 10 / farthest;
  for (std::size_t f = 0; f < Face_Count(mesh); ++f) {
    std::vector<Vec3> corners;
    for (const std::uint32_t c : Face_Corners(mesh, f)) {
      const Vec3& p = mesh.points[c];
      corners.push_back(
          {(p.x - centre.x) * scale, (p.y - centre.y) * scale, (p.z - centre.z) * scale});
    }
    std::uint8_t colour = 1;
    if (!mesh.colours.empty() && mesh.colours[f]) {
      const Palette& palette = Vga_Adapter().palette;
      const MeshColour& c = *mesh.colours[f];
      const auto match = std::find_if(palette.begin() + 1, palette.end(), [&](const Rgb& rgb) {
        return rgb.r == c.red && rgb.g == c.green && rgb.b == c.blue;
      });
      ASSERT_NE(match, palette.end()) << "face " << f << " is not in a VGA colour";
      colour = static_cast<std::uint8_t>(match - palette.begin());
    }
    Add_Face(obj, corners, colour, 2);
  }
}

// The PNG's scene viewport (below the status strip) as VGA colour numbers.
Picture Viewport_Of(const RgbPicture& png, int top) {
  const Palette& palette = Vga_Adapter().palette;
  Picture picture;
  picture.width = png.width;
  picture.height = png.height - top;
  for (int y = top; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const Rgb& rgb =
          png.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) +
                     static_cast<std::size_t>(x)];
      const auto match = std::find_if(palette.begin(), palette.end(), [&](const Rgb& c) {
        return c.r == rgb.r && c.g == rgb.g && c.b == rgb.b;
      });
      picture.pixels.push_back(static_cast<std::uint8_t>(match - palette.begin()));
    }
  }
  return picture;
}

class ModelPrograms : public SnapshotTool {};

TEST_F(ModelPrograms, TheHiddenLineViewOfAModelAgreesWithADepthBuffer) {
  struct Case {
    const char* file;
    const char* view;  // keys before "h": where the eye is
  };
  const Case cases[] = {
      {"cube.off", ""},
      {"cube.off", "<Right>*8 <Up>*6"},
      {"l_prism.off", "<Left>*25 r <Right>*2"},
      // Seen from above on the right, one arm hides part of the other.
      {"l_prism.off", "<Right>*25 <Up>*15 r <Left>*2 <Down>"},
      {"collinear_start.off", "<Up>*9 <Left>*4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.view);
    const std::string keys = std::string(c.view) + " h";
    // In the faces' own colours, outlined: the colours the depth buffer paints.
    const ToolRun run =
        Run("--crease 0 --flat --model " + Data(c.file) + " --keys \"" + keys + "\" --calls " +
            File("calls.txt").string() + " --out " + File("h.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::optional<RgbPicture> png = Read_Png_Rgb(File("h.png").string());
    ASSERT_TRUE(png.has_value());

    // The same keys on the viewer here set the same view; the scene it
    // builds is not looked at.
    const KeyScript script = Parse_Key_Script(c.view);
    ASSERT_TRUE(script.ok);
    MemoryDisplay display("vga");
    display.Push_Keys(script.bytes);
    Use_Display(display);
    EXPECT_FALSE(Run_Viewer_To_End().ended);
    ViewPortType port;
    GetViewSettings(port);
    SceneObject placed;
    Add_Placed_Faces(Data(c.file), placed);
    std::vector<const Polygon*> faces;
    for (const Polygon& q : placed.polygons)
      faces.push_back(&q);
    const int width = port.x2 - port.x1 + 1;
    const int height = port.y2 - port.y1 + 1;
    const DepthPicture expected = Render_Depth_Buffer(faces, width, height, PairCounts::skipped);
    Reset_Graphics();

    std::ifstream in(File("calls.txt"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);)
      calls.push_back(line);
    // The outlines of the last wire-frame under the view and of its faces.
    const Agreement agreement =
        Compare(Viewport_Of(*png, port.y1), expected.picture,
                Outline_Mask(After_Last(calls, "ClearDevice"), width, height));
    EXPECT_GT(agreement.compared, 4000);
    EXPECT_EQ(agreement.agreed, agreement.compared) << agreement.Percent() << " %";
  }
}

// FNV-1a, 64 bits: a fingerprint of a call record.
std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

TEST_F(ModelPrograms, CreaseZeroAndFlatDrawModelsAsBeforeLinesAndShading) {
  // The fingerprints of the call records of these runs made by the program
  // before models had lines and shading: both views, moves, erases.
  struct Case {
    const char* file;
    const char* keys;
    std::uint64_t calls;
  };
  const Case cases[] = {
      {"l_prism.off", "1 r <Up>*3 <Left>*2 h", 0x6cd8739e4cfc3a90ULL},
      {"l_prism.off", "2 m <Left>*3 v <Up>*2", 0xcf3e15a9fe0e18f4ULL},
      {"cube.stl", "v <Right>*4 <Up>*3 h", 0x558fd0295be2e7f1ULL},
      {"coloured.off", "1 m <Right>*5 r <Down>*2 h", 0x4ac6949d086a4201ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.keys);
    const ToolRun run =
        Run("--crease 0 --flat --model " + Data(c.file) + " --keys \"" + c.keys + "\" --calls " +
            File("calls.txt").string() + " --out " + File("p.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(File("calls.txt"), std::ios::binary);
    const std::string calls{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(Fingerprint(calls), c.calls);
  }
}

struct BadRun {
  const char* name;
  std::string arguments;  // the files, as typed to a shell
  std::string line;       // on standard error, after the program's name and ": "
};

std::vector<BadRun> Bad_Runs() {
  const std::string six = Data("cube.off") + " " + Data("cube.off") + " " + Data("cube.off") + " " +
                          Data("cube.off") + " " + Data("cube.off") + " " + Data("cube.off");
  return {
      {"a line that lacks a coordinate", Data("bad/two_coordinates.off"),
       Data("bad/two_coordinates.off") + ":7: expected 3 coordinates, found 2"},
      {"a good file, then a bad one", Data("cube.off") + " " + Data("bad/empty.off"), ""},
      // The first file's warning is not said: the refusal is the one line.
      {"a file with a warning, then a bad one",
       Data("repeated_corner.off") + " " + Data("bad/one_place.off"),
       Data("bad/one_place.off") + ": all points coincide"},
      {"a missing file", Data("no_such_file.off"), ""},
      {"a directory", Data("bad"), ""},
      {"points all at one place", Data("bad/one_place.off"),
       Data("bad/one_place.off") + ": all points coincide"},
      {"faces without area", Data("bad/no_area.off"),
       Data("bad/no_area.off") +
           ": no face left: 3 faces with fewer than three distinct corners or no area"},
      {"six files", six, "at most 5 model files, 6 given"},
  };
}

// Whatever the file says wrong, it is one line that names the file; the
// readers' own tests hold each reader's exact words.
void Expect_One_Line(const std::string& errors, const std::string& program, const BadRun& bad) {
  const std::vector<std::string> lines = Lines_Of(errors);
  ASSERT_EQ(lines.size(), 1u) << errors;
  if (!bad.line.empty()) {
    EXPECT_EQ(lines[0], program + ": " + bad.line);
  } else {
    EXPECT_EQ(lines[0].rfind(program + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(SOLIDS_TEST_DATA), std::string::npos) << "the file is not named";
  }
  EXPECT_EQ(errors.find("usage"), std::string::npos);
}

TEST_F(ModelPrograms, TheSnapshotToolRefusesABadFileWithOneLineAndNoPicture) {
  for (const BadRun& bad : Bad_Runs()) {
    SCOPED_TRACE(bad.name);
    std::string models;
    for (const std::string& file : Lines_Of(bad.arguments)) {
      std::size_t start = 0;
      while (start <= file.size()) {
        const std::size_t space = std::min(file.find(' ', start), file.size());
        models += " --model " + file.substr(start, space - start);
        start = space + 1;
      }
    }
    const ToolRun run = Run(models + " --keys h --out " + File("bad.png").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.printed, "");
    Expect_One_Line(run.errors, "solids-snapshot", bad);
    EXPECT_FALSE(std::filesystem::exists(File("bad.png")));
  }
}

#ifdef SOLIDS_PROGRAM
TEST_F(ModelPrograms, TheProgramRefusesABadFileWithOneLineBeforeAnyWindow) {
  for (const BadRun& bad : Bad_Runs()) {
    SCOPED_TRACE(bad.name);
    // With a display to open, the window would come before a late refusal;
    // without one, graphics that started would say so on standard output.
    for (const char* display : {"DISPLAY=", "SDL_VIDEODRIVER=dummy"}) {
      const std::string errors = File("stderr.txt").string();
      const std::string out = File("stdout.txt").string();
      std::string command = std::string("env ") + display + " " + SOLIDS_PROGRAM + " ";
      command += bad.arguments;
      command += " >" + out;
      command += " 2>" + errors;
      command += " </dev/null";
      const int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2) << display;
      std::ifstream outFile(out);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outFile), {}), "");
      std::ifstream errorFile(errors);
      Expect_One_Line(std::string(std::istreambuf_iterator<char>(errorFile), {}), "solids", bad);
    }
  }
}
#endif

}  // namespace
