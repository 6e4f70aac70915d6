// solids-snapshot as a user runs it: arguments, exit codes, what it prints
// and the files it writes.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/viewer/snapshot_run.h"
#include "tools/key_script.h"
#include "viewer/viewer.h"

namespace {

namespace fs = std::filesystem;

// A PNG file's pixels as RGB bytes, with its size; empty when it is no PNG.
struct RgbPicture {
  int width = 0;
  int height = 0;
  // Rows run from the top down with no padding, three bytes a pixel, so pixel (x, y) starts at (y
  // * width + x) * 3. Shown_After fills its picture in the same layout, which lets the two be
  // compared byte for byte.
  std::vector<png_byte> rgb;
  // Compares the sizes and then every byte. Two empty pictures are equal too, so the size has to
  // be checked before equality means anything.
  friend bool operator==(const RgbPicture&, const RgbPicture&) = default;
};

// Reads in libpng's two stages, the header first and the pixels after it. A failure in either
// gives the empty picture, whose width is 0.
RgbPicture Read_Rgb(const fs::path& path) {
  png_image image{};
  // libpng refuses the structure unless the version is set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  // Set after the header is read, since that call fills in the file's own format. Asking for RGB
  // makes libpng expand palette or grey pixels, so pictures compare by colour and not by how the
  // file stores them.
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE depends on the format just set: 640 by 480 in RGB needs 921600 bytes.
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                     std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
  // The stride of 0 asks for rows packed without gaps. This call also releases what libpng holds
  // for the image, whether it succeeds or not.
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return {};
  return picture;
}

// What the viewer shows after the keys, run here on the memory display and
// put through the adapter's palette: the picture the tool must write.
RgbPicture Shown_After(const char* tokens, const char* adapter) {
  const KeyScript script = Parse_Key_Script(tokens);
  EXPECT_TRUE(script.ok) << script.error;
  MemoryDisplay display(adapter);
  // The keys are queued before the viewer starts, because the run below returns only when it stops
  // at a wait or ends.
  display.Push_Keys(script.bytes);
  Use_Display(display);
  const ViewerEnd end = Run_Viewer_To_End();
  // A script that quits would fail here, so callers pass only keys that leave the viewer waiting.
  EXPECT_FALSE(end.ended) << "the expected picture is taken at a wait for a key";
  const Framebuffer& screen = Screen();
  RgbPicture picture{screen.width, screen.height, {}};
  // The page holds colour numbers, not colours. Each is looked up in the adapter's palette and
  // adds three bytes.
  for (const std::uint8_t colour : screen.Visual()) {
    const Rgb& rgb = screen.adapter->palette[colour];
    picture.rgb.insert(picture.rgb.end(), {rgb.r, rgb.g, rgb.b});
  }
  // Done after the last use of screen and before the local display is destroyed.
  Reset_Graphics();
  return picture;
}

// The tool gets keys and the run in this process gets shownAt. They differ only where the script
// quits: AtQuit gives the tool "3 <Right> h x q" and the memory display "3 <Right> h x".
struct PictureCase {
  const char* name;
  const char* keys;  // given to the tool
  const char* adapter;
  const char* shownAt;  // the keys after which the memory display shows the same
};

// The picture is taken where the script runs out: at ReadKey, in the hidden
// view's KeyPressed wait, or when the program ends (after "q" the picture
// is that of the keys before it).
const PictureCase pictureCases[] = {
    {"StartPicture", "", "vga", ""},
    {"AfterMoves", "3 <Right>*2 r <Up> v <PgUp>", "ega", "3 <Right>*2 r <Up> v <PgUp>"},
    {"HiddenViewWaitingForAKey", "3 r <Up> h", "vga", "3 r <Up> h"},
    {"AfterTheHiddenView", "3 r <Up> h x", "herc", "3 r <Up> h x"},
    {"OnePageAdapter", "2 <Left> h", "cga", "2 <Left> h"},
    {"AtQuit", "3 <Right> h x q", "vga", "3 <Right> h x"},
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

// SnapshotTool already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SnapshotPictures : public SnapshotTool, public ::testing::WithParamInterface<PictureCase> {};

// The same keys run twice, in the tool's process and in this one, and the two pictures must agree
// in every pixel.
TEST_P(SnapshotPictures, AreThePagesTheProgramShows) {
  const PictureCase& c = GetParam();
  const fs::path out = File("picture.png");
  // The command goes through a shell, so the keys need their quotes: a bare <Right> would be taken
  // as redirection.
  const ToolRun run = Run(std::string("--adapter ") + c.adapter + " --keys \"" + c.keys +
                          "\" --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const RgbPicture written = Read_Rgb(out);
  ASSERT_GT(written.width, 0) << "no PNG written";
  const RgbPicture expected = Shown_After(c.shownAt, c.adapter);
  EXPECT_EQ(written.width, expected.width);
  EXPECT_EQ(written.height, expected.height);
  // Compared inside EXPECT_TRUE so that a failure prints this sentence and not a dump of the
  // pictures.
  EXPECT_TRUE(written == expected) << "the picture written is not the page shown";
}

// The names must be unique and hold only letters, digits and underscores. They also end up in the
// test's folder name, where SetUp turns the slashes of "Tools/SnapshotPictures" and "/AtQuit" into
// dashes.
INSTANTIATE_TEST_SUITE_P(Tools, SnapshotPictures, ::testing::ValuesIn(pictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hidden view's picture is not the one before "h": the tool waited for
// the view's key, not for the next ReadKey.
TEST_F(SnapshotTool, HiddenViewPictureDiffersFromTheWireFrame) {
  const fs::path wire = File("wire.png");
  const fs::path hidden = File("hidden.png");
  ASSERT_EQ(Run("--keys \"3 r <Up>\" --out " + wire.string()).exitCode, 0);
  ASSERT_EQ(Run("--keys \"3 r <Up> h\" --out " + hidden.string()).exitCode, 0);
  EXPECT_FALSE(Read_Rgb(wire) == Read_Rgb(hidden));
}

TEST_F(SnapshotTool, StartPictureWhenTheScriptIsUsedUp) {
  const fs::path out = File("start.png");
  const ToolRun run = Run("--out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.printed, "");
  EXPECT_EQ(Png_Size(out), (std::pair{640, 480}));
}

// The height of 200, against 480 in the runs without --adapter, shows that the option took effect.
TEST_F(SnapshotTool, PictureOfTheAdapterChosen) {
  const fs::path out = File("cga.png");
  const ToolRun run =
      Run("--adapter cga --keys \"3 <Up>*2 h\" --page active --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Png_Size(out), (std::pair{640, 200}));
}

// Only the size is checked here; the AtQuit case above compares the pixels.
TEST_F(SnapshotTool, PictureAndCodeZeroWhenTheProgramQuits) {
  const fs::path out = File("quit.png");
  const ToolRun run = Run("--keys \"3 <Right> q\" --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Png_Size(out), (std::pair{640, 480}));
}

// The message is expected on standard output, newline included, and the code is 1, where bad
// arguments give 2.
TEST_F(SnapshotTool, NoDisplayPrintsTheLineEndsWithOneAndWritesNoPicture) {
  const fs::path out = File("none.png");
  const ToolRun run = Run("--adapter none --out " + out.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.printed, "Graphics init error: Graphics hardware not detected\n");
  EXPECT_FALSE(fs::exists(out));
}

// The picture cut from the page and zoomed: the area's pixels, each made a
// square or squares made one pixel.
TEST_F(SnapshotTool, CropAndScaleCutThePictureFromThePage) {
  const fs::path whole = File("whole.png");
  const fs::path part = File("part.png");
  const fs::path large = File("large.png");
  ASSERT_EQ(Run("--keys h --out " + whole.string()).exitCode, 0);
  ASSERT_EQ(Run("--keys h --crop 200,100,30,20 --out " + part.string()).exitCode, 0);
  ASSERT_EQ(Run("--keys h --crop 200,100,30,20 --scale 3 --out " + large.string()).exitCode, 0);
  const RgbPicture page = Read_Rgb(whole);
  const RgbPicture cut = Read_Rgb(part);
  const RgbPicture enlarged = Read_Rgb(large);
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(cut.width, 30);
  ASSERT_EQ(cut.height, 20);
  ASSERT_EQ(enlarged.width, 90);
  ASSERT_EQ(enlarged.height, 60);
  const auto at = [](const RgbPicture& picture, int x, int y) {
    // Widened before multiplying, as iterator offsets are signed. In a page 640 wide, (200, 100)
    // starts at byte (64000 + 200) * 3 = 192600.
    const std::ptrdiff_t i = (std::ptrdiff_t{y} * picture.width + x) * 3;
    return std::vector<png_byte>(picture.rgb.begin() + i, picture.rgb.begin() + i + 3);
  };
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The cut's corner (0, 0) is the page's (200, 100), and its last pixel (29, 19) is (229,
      // 119).
      ASSERT_EQ(at(cut, x, y), at(page, 200 + x, 100 + y)) << x << "," << y;
      // One pixel of each 3 by 3 square is sampled, in its right column and middle row: (0, 0) is
      // looked up at (2, 1) and (29, 19) at (89, 58), still inside 90 by 60.
      ASSERT_EQ(at(enlarged, 3 * x + 2, 3 * y + 1), at(cut, x, y)) << x << "," << y;
    }
  }
}

struct ZoomCase {
  const char* arguments;
  int width;
  int height;
};

// A whole page is 640 by 480, so 1/4 gives 160 by 120, and a 512 square at 1/16 gives 32. The last
// area reaches past the page on all four sides, from -10 to 689 across and -10 to 489 down, and
// must still keep its full size.
TEST_F(SnapshotTool, ZoomedPicturesHaveTheSidesTheFactorsGive) {
  for (const ZoomCase& c : {ZoomCase{"--scale 2", 1280, 960}, ZoomCase{"--scale 1/4", 160, 120},
                            ZoomCase{"--crop 44,20,512,512 --scale 1/16", 32, 32},
                            ZoomCase{"--crop -10,-10,700,500", 700, 500}}) {
    SCOPED_TRACE(c.arguments);
    const fs::path out = File("zoomed.png");
    const ToolRun run = Run(std::string(c.arguments) + " --keys h --out " + out.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Png_Size(out), (std::pair{c.width, c.height}));
  }
}

// "Line x1 y1 x2 y2", four integers.
bool Is_Line_Call(std::string_view line) {
  // The trailing space keeps out calls whose longer names merely begin with "Line".
  constexpr std::string_view name = "Line ";
  if (!line.starts_with(name)) return false;
  line.remove_prefix(name.size());
  for (int i = 0; i < 4; ++i) {
    int value = 0;
    // from_chars accepts a minus sign but no leading space, and reports an error for missing
    // digits or a number too large for int.
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc{}) return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    if (i < 3) {
      if (!line.starts_with(' ')) return false;
      line.remove_prefix(1);
    }
  }
  return line.empty();
}

// The memory display's record of the same keys, run here.
std::vector<std::string> Recorded_Calls(const char* tokens) {
  const KeyScript script = Parse_Key_Script(tokens);
  EXPECT_TRUE(script.ok) << script.error;
  // The adapter is fixed because the test that compares with this record gives the tool no
  // --adapter.
  MemoryDisplay display("vga");
  display.Push_Keys(script.bytes);
  display.Start_Recording();
  Use_Display(display);
  Run_Viewer_To_End();
  Reset_Graphics();
  return display.Calls();
}

// One call a line with its arguments: the keys read, the page flip of a
// full redraw, the lines drawn; the whole record is the memory display's.
TEST_F(SnapshotTool, CallsFileRecordsEveryOperation) {
  const fs::path out = File("calls.png");
  const fs::path calls = File("calls.txt");
  const ToolRun run =
      Run("--keys \"<F1> 3 <Up>\" --calls " + calls.string() + " --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::ifstream in(calls);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  std::vector<std::string> reads;
  std::vector<std::string> pages;
  int lineCalls = 0;
  for (const std::string& line : lines) {
    if (line.rfind("ReadKey", 0) == 0) reads.push_back(line);
    if (line.rfind("SetVisualPage ", 0) == 0 || line.rfind("SetActivePage ", 0) == 0)
      pages.push_back(line);
    if (Is_Line_Call(line)) ++lineCalls;
  }
  // Extended keys arrive as a 0 and then a scan code: <F1> is 0 and 59, <Up> is 0 and 72. The
  // plain key 3 is its character code, 51.
  EXPECT_EQ(reads, (std::vector<std::string>{"ReadKey -> 0", "ReadKey -> 59", "ReadKey -> 51",
                                             "ReadKey -> 0", "ReadKey -> 72"}));
  // Page 0 stays visible while page 1 becomes the one drawn to, and then page 1 is shown.
  EXPECT_EQ(pages,
            (std::vector<std::string>{"SetVisualPage 0", "SetActivePage 1", "SetVisualPage 1"}));
  EXPECT_GT(lineCalls, 0);
  EXPECT_EQ(lines, Recorded_Calls("<F1> 3 <Up>"));
}

// A picture or record that cannot be written is a failure, never a success:
// exit code 1 and the reason on standard error.
TEST_F(SnapshotTool, FilesThatCannotBeWrittenEndWithCodeOne) {
  // SetUp creates only dir_, so the missing parent folder makes the open fail. The second command
  // gives a writable picture path, leaving the record as the only cause.
  const std::string nowhere = (dir_ / "no-such-directory" / "file").string();
  for (const std::string& arguments :
       {"--out " + nowhere, "--calls " + nowhere + " --out " + File("ok.png").string()}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot write " + nowhere), std::string::npos) << run.errors;
  }
}

struct BadArguments {
  const char* arguments;
  const char* complaint;  // part of the message on standard error
};

// OUT stands for the picture's path, filled in by the test. Margins count twice: 105 on both sides
// uses up the 210 mm width of A4, and 74 the 148 mm of A5.
const BadArguments badArguments[] = {
    {"--keys \"3 <Bogus>\" --out OUT", "'<Bogus>'"},
    {"--keys \"x*0\" --out OUT", "'x*0'"},
    {"--adapter mda --out OUT", "mda"},
    {"--page hidden --out OUT", "hidden"},
    {"--out", "--out"},
    {"--keys 3", "--out"},
    {"--frames 3 --out OUT", "--frames"},
    {"--out OUT --out OUT", "twice"},
    {"OUT", "unexpected argument"},
    {"--crop 1,2,3 --out OUT", "'1,2,3'"},
    {"--crop 0,0,x,1 --out OUT", "'0,0,x,1'"},
    {"--crop 0,0,3,3 --scale 1/2 --out OUT", "multiples of 2"},
    {"--crop 0,0,0,5 --out OUT", "the area is empty"},
    {"--scale 0 --out OUT", "'0'"},
    {"--scale 1/65 --out OUT", "'1/65'"},
    {"--lines lines.png --out OUT", "'lines.png'"},
    {"--lines l.svg --paper B4 --out OUT", "--paper needs"},
    {"--lines l.svg --paper 0x100 --out OUT", "'0x100'"},
    {"--lines l.svg --margin -1 --out OUT", "--margin needs"},
    {"--lines l.svg --margin 105 --out OUT", "--margin leaves no room"},
    {"--lines l.svg --paper A5 --margin 74 --out OUT", "--margin leaves no room"},
    {"--lines l.svg --pen 0 --out OUT", "--pen needs"},
    {"--lines l.svg --pen thick --out OUT", "'thick'"},
    {"--paper A3 --out OUT", "--paper needs --lines"},
    {"--hidden-lines --out OUT", "--hidden-lines needs --lines"},
};

void PrintTo(const BadArguments& c, std::ostream* os) {
  *os << c.arguments;
}

class SnapshotToolArguments : public SnapshotTool,
                              public ::testing::WithParamInterface<BadArguments> {};

TEST_P(SnapshotToolArguments, BadOnesEndWithCodeTwoAndNoPicture) {
  const fs::path out = File("bad.png");
  std::string arguments = GetParam().arguments;
  // The search resumes behind the inserted path, so an "OUT" within that path is not replaced
  // again and the loop ends. The lower-case --out never matches.
  for (std::size_t at = arguments.find("OUT"); at != std::string::npos;
       at = arguments.find("OUT", at + out.string().size()))
    arguments.replace(at, 3, out.string());
  const ToolRun run = Run(arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.printed, "");
  EXPECT_NE(run.errors.find(GetParam().complaint), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(out));
}

// Without a name generator the cases are numbered, so PrintTo's text tells which arguments failed.
INSTANTIATE_TEST_SUITE_P(Tools, SnapshotToolArguments, ::testing::ValuesIn(badArguments));

}  // namespace
