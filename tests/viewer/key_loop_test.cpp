// The key loop, key by key, on the memory display: what each key draws, when
// the status line comes back, full redraws on the hidden page and the page
// flips, and the keys that only look alike.
#include "viewer/key_loop.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "viewer/object_table.h"
#include "viewer_run.h"

namespace {

// A full redraw of the start scene with the viewpoint selected: the solids
// newest first, the default object last in its own line settings.
const std::vector<std::string> fullRedraw = {"solid 4",   "solid 15", "solid 8",
                                             "solid 265", "solid 37", "default 0"};
// Building the scene draws every side of every face once as it is added:
// 12 x 4 + 128 x 4 + (4 + 4 x 3) + (5 x 4 + 2 x 5) + 4.
const std::vector<std::string> buildScene = {"solid 610"};

std::vector<std::string> Page_Calls(const std::vector<std::string>& calls) {
  std::vector<std::string> pages;
  for (const std::string& call : calls) {
    if (Call_Name(call) == "SetVisualPage" || Call_Name(call) == "SetActivePage")
      pages.push_back(call);
  }
  return pages;
}

const std::vector<std::string> firstFlip = {"SetVisualPage 0", "SetActivePage 1",
                                            "SetVisualPage 1"};

// Texts joined by ", ", for tables that read as one line per case.
std::string Listed(const std::vector<std::string>& texts) {
  std::string listed;
  for (const std::string& text : texts)
    listed += (listed.empty() ? "" : ", ") + text;
  return listed;
}

const std::string full = Listed(fullRedraw);
const std::string flip = Listed(firstFlip);

struct KeyCase {
  const char* name;
  const char* before;  // keys that set the scene up
  const char* key;     // the key whose effect is checked
  bool statusDrawn;    // the status line is drawn again after it
  int clears;          // ClearDevice calls
  std::string strokes;
  std::string strokesBeforeScanCode;  // extended keys only
  std::string pages;                  // page calls on the two-page VGA
};

// Strokes: lines grouped by the line style set before them (see Strokes);
// the cylinder has 37 edges, the hemisphere 265, the pyramid 8.
const KeyCase keyCases[] = {
    {"SelectSolidFromViewpoint", "", "1", true, 0, "solid 37 black 37, dashed 37", "", ""},
    {"SelectSelectedSolidAgain", "1", "1", true, 0, "solid 37, solid 37 black 37, dashed 37", "",
     ""},
    {"SelectOtherSolid", "1", "2", true, 0, "solid 37, solid 265 black 265, dashed 265", "", ""},
    {"ViewpointAfterSolid", "3", "v", true, 0, "solid 8", "", ""},
    {"ViewpointAgain", "", "V", true, 0, "", "", ""},
    {"MoveMode", "r", "m", true, 0, "", "", ""},
    {"RotateMode", "", "R", true, 0, "", "", ""},
    {"UnknownLetter", "3", "x", true, 0, "", "", ""},
    {"UnknownDigit", "3", "0", true, 0, "", "", ""},
    {"ArrowWithSolid", "3", "<Up>", false, 0, "solid 8 black 8, dashed 8", "solid 8 black 8", ""},
    {"ArrowWithSolidInRotateMode", "3 r", "<Left>", false, 0, "solid 8 black 8, dashed 8",
     "solid 8 black 8", ""},
    {"UnknownExtendedKeyWithSolid", "3", "<F1>", false, 0, "solid 8 black 8, dashed 8",
     "solid 8 black 8", ""},
    {"ArrowWithViewpoint", "", "<Up>", true, 1, full, "", flip},
    {"UnknownExtendedKeyWithViewpoint", "", "<F1>", true, 1, full, "", flip},
    {"SecondFullRedrawFlipsBack", "<F1>", "<PgDn>", true, 1, full, "",
     "SetVisualPage 1, SetActivePage 0, SetVisualPage 0"},
    {"ClearAfterMoves", "3 <Right>", "c", true, 2, Listed(buildScene) + ", " + full, "", flip},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyByKey : public ViewerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyByKey, DrawsWhatTheKeyAsks) {
  const KeyCase& c = GetParam();
  const RunEnd end = Run(std::string(c.before) + " " + c.key, "vga", true);
  ASSERT_FALSE(end.ended);
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  const KeyStep& step = steps.back();
  EXPECT_EQ(Draws_Status(step.calls), c.statusDrawn);
  EXPECT_EQ(Listed(Strokes(step.calls)), c.strokes);
  EXPECT_EQ(Listed(Strokes(step.beforeScanCode)), c.strokesBeforeScanCode);
  EXPECT_EQ(Count_Calls(step.calls, "ClearDevice"), c.clears);
  EXPECT_EQ(Listed(Page_Calls(step.calls)), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Viewer, KeyByKey, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, StartDrawsTheSceneWhileBuildingAndThenTheStatusLine) {
  Run("", "vga", true);
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(Strokes(steps[0].calls), buildScene);
  EXPECT_TRUE(Draws_Status(steps[0].calls));
  EXPECT_EQ(Count_Calls(steps[0].calls, "ClearDevice"), 0);
  EXPECT_TRUE(Page_Calls(steps[0].calls).empty());
}

// The hidden-line picture is painted over the wire-frame one and stays until
// a key is pending; that key is then read and carried out as a command.
TEST_F(ViewerTest, KeyEndingHiddenViewIsCarriedOut) {
  const RunEnd end = Run("3 h 1", "vga", true);
  ASSERT_FALSE(end.ended);
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  ASSERT_EQ(steps.size(), 4u);
  const KeyStep& hidden = steps[2];
  EXPECT_EQ(hidden.key, 'h');
  ASSERT_GT(Count_Calls(hidden.calls, "FillPoly"), 0);
  // Painted without clearing first, then the wait, then the full redraw.
  std::size_t firstClear = hidden.calls.size();
  std::size_t lastFill = 0;
  std::size_t firstPoll = hidden.calls.size();
  for (std::size_t i = 0; i < hidden.calls.size(); ++i) {
    const std::string_view name = Call_Name(hidden.calls[i]);
    if (name == "ClearDevice" && firstClear == hidden.calls.size()) firstClear = i;
    if (name == "FillPoly") lastFill = i;
    if (name == "KeyPressed" && firstPoll == hidden.calls.size()) firstPoll = i;
  }
  EXPECT_LT(lastFill, firstPoll);
  EXPECT_LT(firstPoll, firstClear);
  EXPECT_EQ(Count_Calls(hidden.calls, "ClearDevice"), 1);
  EXPECT_EQ(Page_Calls(hidden.calls), firstFlip);
  // The redraw is a wire-frame again, the pyramid still dashed.
  EXPECT_EQ(Strokes(After_Last(hidden.calls, "ClearDevice")),
            (std::vector<std::string>{"solid 4", "solid 15", "dashed 8", "solid 265", "solid 37",
                                      "default 0"}));
  EXPECT_TRUE(Draws_Status(hidden.calls));
  EXPECT_EQ(steps[3].key, '1');
  EXPECT_EQ(Strokes(steps[3].calls),
            (std::vector<std::string>{"solid 8", "solid 37 black 37", "dashed 37"}));
  EXPECT_EQ(Viewer_State().Current, 1);
}

class Quitting : public ViewerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Quitting, ClosesGraphicsAndEndsWithCodeZero) {
  const RunEnd end = Run(GetParam(), "vga", true);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.exitCode, 0);
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().back(), "CloseGraph");
}

INSTANTIATE_TEST_SUITE_P(Viewer, Quitting,
                         ::testing::Values("q", "Q", "<Esc>", "3 <Up> Q", "h q", "h <Esc>"));

// Letters act the same in either case: the whole record of a session agrees,
// apart from the bytes read.
TEST_F(ViewerTest, LowerCaseLettersActLikeCapitals) {
  const auto without_reads = [](const std::vector<std::string>& calls) {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
      if (Call_Name(call) != "ReadKey") kept.push_back(call);
    }
    return kept;
  };
  Run("3 r <Up> m <Down> 2 v <Left> c h x 4 q", "vga", true);
  const std::vector<std::string> lower = without_reads(Calls());
  Run("3 R <Up> M <Down> 2 V <Left> C H X 4 Q", "vga", true);
  const std::vector<std::string> upper = without_reads(Calls());
  EXPECT_EQ(lower, upper);
  EXPECT_EQ(lower.back(), "CloseGraph");
}

// Keys are bytes 0 to 255, and only a to z are upper-cased: a byte above 127
// whose low seven bits spell a command is no command.
TEST_F(ViewerTest, BytesAboveAsciiAreNoCommands) {
  const std::string highBytes = {'\xB1', '\xD1', '\xC8', '\xE3', '\xF6', '\xF2', '\x9B', '\xE1'};
  const RunEnd end = Run_Bytes("3" + highBytes, "vga", true);
  ASSERT_FALSE(end.ended);
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  ASSERT_EQ(steps.size(), 2 + highBytes.size());
  for (std::size_t i = 2; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].key);
    EXPECT_EQ(steps[i].key, static_cast<unsigned char>(highBytes[i - 2]));
    EXPECT_TRUE(Draws_Status(steps[i].calls));
    EXPECT_TRUE(Strokes(steps[i].calls).empty());
    EXPECT_EQ(Count_Calls(steps[i].calls, "ClearDevice"), 0);
    EXPECT_EQ(Count_Calls(steps[i].calls, "FillPoly"), 0);
  }
  EXPECT_EQ(Viewer_State().Current, 3);
  EXPECT_FALSE(Viewer_State().Rotate_Mode);
}

// The scan codes 72, 73, 75, 77, 80 and 81 are also the characters H, I, K,
// M, P and Q; 82 is R, 67 C, 49 to 53 the digits. After a 0 they are keys
// of the key table or nothing, never letters; as characters they are
// letters, never arrows.
struct ScanCodeCase {
  const char* name;
  const char* keys;      // bytes, "_" standing for the 0 before a scan code
  Vec3 position;         // the pyramid's position expected afterwards
  std::int16_t current;  // the selection expected afterwards
  bool rotateMode;       // the mode expected afterwards
  bool quits;
  int clears = 0;  // ClearDevice calls: only the hidden view's redraw
};

std::string Bytes(std::string_view keys) {
  std::string bytes(keys);
  std::replace(bytes.begin(), bytes.end(), '_', '\0');
  return bytes;
}

const Vec3 pyramidStart = {-15, -7, 0};

const ScanCodeCase scanCodeCases[] = {
    {"UpIsNotH", "3_H", {-15, -6, 0}, 3, false, false},
    {"PageUpIsNotI", "3_I", {-15, -7, -1}, 3, false, false},
    {"LeftIsNotK", "3_K", {-16, -7, 0}, 3, false, false},
    {"RightIsNotM", "r3_M", pyramidStart, 3, true, false},
    {"DownIsNotP", "3_P", {-15, -8, 0}, 3, false, false},
    {"PageDownIsNotQ", "3_Q", {-15, -7, 1}, 3, false, false},
    {"InsertIsNotR", "3_R", pyramidStart, 3, false, false},
    {"F9IsNotC", "3_C", pyramidStart, 3, false, false},
    {"ScanCodeOfDigitIsNoSelection", "3_1_5", pyramidStart, 3, false, false},
    {"ScanCodeOfVIsNoSelection", "3_V", pyramidStart, 3, false, false},
    {"ScanCodeOfEscDoesNotQuit", "3_\x1B", pyramidStart, 3, false, false},
    {"HIsNoArrow", "3Hx", pyramidStart, 3, false, false, 1},
    {"IKPAreNoArrows", "3IKP", pyramidStart, 3, false, false},
    {"MIsNoArrow", "r3M", pyramidStart, 3, false, false},
    {"QIsNoArrow", "3Q", pyramidStart, 3, false, true},
};

void PrintTo(const ScanCodeCase& c, std::ostream* os) {
  *os << c.name;
}

class ScanCodes : public ViewerTest, public ::testing::WithParamInterface<ScanCodeCase> {};

TEST_P(ScanCodes, AreKeptApartFromLetters) {
  const ScanCodeCase& c = GetParam();
  const RunEnd end = Run_Bytes(Bytes(c.keys), "vga", true);
  EXPECT_EQ(end.ended, c.quits);
  EXPECT_EQ(Viewer_State().Rotate_Mode, c.rotateMode);
  EXPECT_EQ(Viewer_State().Current, c.current);
  EXPECT_EQ(Object_Table()[3].position, c.position);
  EXPECT_EQ(Count_Calls(Calls(), "ClearDevice"), c.clears);
}

INSTANTIATE_TEST_SUITE_P(Viewer, ScanCodes, ::testing::ValuesIn(scanCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On an adapter with one page no page operation is ever called, whatever
// the keys; on two pages every full redraw flips.
TEST_F(ViewerTest, OnePageAdapterCallsNoPageOperation) {
  const char* keys = "<Up> <F1> 3 <Right> v <PgUp> r <Left> c h 2 <Down> h c V <Down> q";
  const RunEnd onePage = Run(keys, "cga", true);
  ASSERT_TRUE(onePage.ended);
  EXPECT_EQ(onePage.exitCode, 0);
  EXPECT_TRUE(Page_Calls(Calls()).empty());
  EXPECT_EQ(Count_Calls(Calls(), "ClearDevice"), 11);

  Run(keys, "vga", true);
  // Nine full redraws, each flipping: <Up>, <F1>, <PgUp>, <Left>, both h,
  // both c and the last <Down>; each c also clears before it rebuilds.
  EXPECT_EQ(Page_Calls(Calls()).size(), 9u * 3u);
  EXPECT_EQ(Count_Calls(Calls(), "ClearDevice"), 11);
}

// Run_Viewer starts afresh each time: a second run in the same process makes
// the same calls and the same picture as the first.
TEST_F(ViewerTest, SecondRunInOneProcessRepeatsTheFirst) {
  const char* keys = "3 r <Up> <PgUp> 2 <Left> v <Right> h x";
  Run(keys, "vga", true);
  const std::vector<std::string> firstCalls = Calls();
  const std::vector<std::uint8_t> firstPicture = Shown_Page();
  Run(keys, "vga", true);
  EXPECT_EQ(Calls(), firstCalls);
  EXPECT_EQ(Shown_Page(), firstPicture);
  // A run stopped inside the hidden view leaves the library in hidden-line
  // mode; the next run starts in wire-frame mode all the same.
  Run("3 h");
  Run(keys, "vga", true);
  EXPECT_EQ(Calls(), firstCalls);
}

}  // namespace
