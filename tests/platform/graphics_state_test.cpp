// Starting graphics on each adapter, errors, the viewport and the pages.
#include <string>

#include "platform/adapter.h"
#include "platform/keyboard.h"
#include "raster_fixture.h"

namespace {

// Checks the graphics layer from start to close: what each adapter reports, how failed starts are
// told, and how viewports, pages and colours behave. The state is global, so the fixtures reset it
// around each test, and a display must be put in use before graphics are started. Errors are held
// until GraphResult is read, which also clears them; the checks therefore read it right after the
// call in question. Drawing goes to the active page through the viewport, while the display is
// shown the visual page.
struct AdapterCase {
  const char* name;
  int number;
  int maxX, maxY, maxColour, pages;
  // Pixel width against a height of 10000, for a 4:3 screen: 10000 * 4 * height / (3 * width). For
  // 640 x 350 that is 14000000 / 1920, rounded to 7292; for 720 x 348 it gives 6444.
  std::uint16_t xAspect;
};

class Adapters : public testing::TestWithParam<AdapterCase> {
 protected:
  // Reset before as well as after, so that a test does not depend on what ran ahead of it in the
  // same process.
  void SetUp() override { Reset_Graphics(); }
  void TearDown() override { Reset_Graphics(); }
};

TEST_P(Adapters, StartWithTheirNumberSizeColoursPagesAndAspect) {
  const AdapterCase& c = GetParam();
  MemoryDisplay display(c.name);
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, c.number);
  // Back to 0, which asks InitGraph to detect. Left as DetectGraph set it, the number would be a
  // request for that adapter and detection at the start would go untested.
  driver = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, c.number);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_TRUE(display.Is_Open());
  EXPECT_EQ(GetMaxX(), c.maxX);
  EXPECT_EQ(GetMaxY(), c.maxY);
  EXPECT_EQ(GetMaxColor(), c.maxColour);
  std::uint16_t xasp = 0;
  std::uint16_t yasp = 0;
  GetAspectRatio(xasp, yasp);
  EXPECT_EQ(xasp, c.xAspect);
  EXPECT_EQ(yasp, 10000);
  // Page 1 is the second page, so it is accepted with two pages and refused with one, as on the
  // cga row.
  SetActivePage(1);
  EXPECT_EQ(GraphResult(), c.pages == 2 ? grOk : grError);
  ViewPortType viewport;
  GetViewSettings(viewport);
  EXPECT_EQ(viewport.x2, c.maxX);
  EXPECT_EQ(viewport.y2, c.maxY);
  EXPECT_TRUE(viewport.clip);
  CloseGraph();
  EXPECT_FALSE(display.Is_Open());
}

INSTANTIATE_TEST_SUITE_P(Graphics, Adapters,
                         testing::Values(AdapterCase{"vga", 9, 639, 479, 15, 2, 10000},
                                         AdapterCase{"ega", 3, 639, 349, 15, 2, 7292},
                                         AdapterCase{"cga", 1, 639, 199, 1, 1, 4167},
                                         AdapterCase{"herc", 7, 719, 347, 1, 2, 6444}),
                         [](const testing::TestParamInfo<AdapterCase>& info) {
                           // This becomes the end of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores, and no duplicates.
                           return std::string(info.param.name);
                         });

TEST(Palettes, TheColourAdaptersHaveTheStandardSixteenAndTheOthersBlackAndWhite) {
  struct Entry {
    int index;
    Rgb rgb;
  };
  // Entry 6 is the exception in the standard set: its green is halved to 0x55, which makes brown
  // where the regular pattern would give a dark yellow.
  const Entry standard[] = {{0, {0, 0, 0}},           {1, {0, 0, 0xAA}},
                            {6, {0xAA, 0x55, 0}},     {7, {0xAA, 0xAA, 0xAA}},
                            {8, {0x55, 0x55, 0x55}},  {12, {0xFF, 0x55, 0x55}},
                            {14, {0xFF, 0xFF, 0x55}}, {15, {0xFF, 0xFF, 0xFF}}};
  for (const Adapter* adapter : {&Vga_Adapter(), &Ega_Adapter()}) {
    for (const Entry& e : standard) {
      const Rgb& rgb = adapter->palette[static_cast<std::size_t>(e.index)];
      EXPECT_EQ(rgb.r, e.rgb.r) << adapter->name << " " << e.index;
      EXPECT_EQ(rgb.g, e.rgb.g) << adapter->name << " " << e.index;
      EXPECT_EQ(rgb.b, e.rgb.b) << adapter->name << " " << e.index;
    }
  }
  for (const Adapter* adapter : {&Cga_Adapter(), &Herc_Adapter()}) {
    EXPECT_EQ(adapter->palette[0].r + adapter->palette[0].g + adapter->palette[0].b, 0);
    // The bitwise and is 0xFF only if red, green and blue each have their eight bits set, so one
    // comparison proves white.
    EXPECT_EQ(adapter->palette[1].r & adapter->palette[1].g & adapter->palette[1].b, 0xFF);
  }
  EXPECT_EQ(Find_Adapter("herc"), &Herc_Adapter());
  // Names are matched by exact case, and an unknown one gives null.
  EXPECT_EQ(Find_Adapter("VGA"), nullptr);
}

class NoGraphics : public testing::Test {
 protected:
  void SetUp() override { Reset_Graphics(); }
  void TearDown() override { Reset_Graphics(); }
};

TEST_F(NoGraphics, WithoutAnAdapterTheStartFailsWithMinusTwoInDriverAndGraphResult) {
  // A display of this name detects no adapter, which makes the start fail before any window is
  // opened.
  MemoryDisplay display("none");
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_FALSE(display.Is_Open());
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_EQ(GraphResult(), grOk) << "reading the result resets it";
  EXPECT_EQ(GraphErrorMsg(driver), "Graphics hardware not detected");
}

TEST_F(NoGraphics, AWindowThatCannotOpenFailsTheStartToo) {
  // Detects an adapter but refuses to open, so the start fails at its later step. The caller must
  // not be able to tell this from missing hardware.
  class Unopenable final : public Display {
   public:
    const Adapter* Detect() override { return &Vga_Adapter(); }
    bool Open(const Framebuffer&) override { return false; }
    void Close() override {}
    unsigned char Take_Key(Framebuffer&) override { return 0; }
    bool Key_Waiting(Framebuffer&) override { return false; }
  } display;
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_EQ(GraphResult(), grNotDetected);
  // A failed start leaves no adapter set, the same state as before any start. That is why the Line
  // below draws nothing and reports grNoInitGraph.
  EXPECT_EQ(Screen().adapter, nullptr);
  Line(0, 0, 10, 10);  // nothing to draw on: harmless
  EXPECT_EQ(GraphResult(), grNoInitGraph);
}

TEST_F(NoGraphics, BeforeTheStartLineSettingsAreZeroAndDrawingDoesNothing) {
  // Filled with values other than zero, so that the zeros checked below must have been written by
  // the call.
  LineSettingsType settings{1, 2, 3};
  GetLineSettings(settings);
  EXPECT_EQ(settings.lineStyle, 0);
  EXPECT_EQ(settings.upattern, 0);
  EXPECT_EQ(settings.thickness, 0);
  const PointType square[] = {{0, 0}, {9, 0}, {9, 9}};
  Line(0, 0, 5, 5);
  FillPoly(3, square);
  OutTextXY(0, 0, "text");
  ClearDevice();
  PutPixel(1, 1, 1);
  // One read after five drawing calls: the error stays until it is read, and GetPixel then gives 0
  // although there is no page.
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  EXPECT_EQ(GetPixel(1, 1), 0);
  EXPECT_TRUE(Screen().pages[0].empty());
}

TEST_F(NoGraphics, ADriverOtherThanTheDetectedOneOrAModeIsRefused) {
  MemoryDisplay display("ega");
  Use_Display(display);
  // The driver argument carries a request in and a result out. Each failed start overwrites it
  // with an error code, so it is set again before the next try. The display detects an EGA: asking
  // for VGA is not detected, EGA with mode 3 is an invalid mode, and EGA with mode 0 starts.
  int driver = adapterVga;
  int mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, grNotDetected);
  driver = adapterEga;
  mode = 3;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, grInvalidMode);
  driver = adapterEga;
  mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, adapterEga);
}

struct MessageCase {
  int code;
  const char* text;
};

class ErrorMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessages, AreTheTextsShownOnTheTextScreen) {
  EXPECT_EQ(GraphErrorMsg(GetParam().code), GetParam().text);
}

// Codes from 0 to -15 have their own texts; others, positive ones included, show their number. The
// smallest int is written as a subtraction because 2147483648 does not fit an int, and it would
// catch a conversion that negates the code.
INSTANTIATE_TEST_SUITE_P(
    Graphics, ErrorMessages,
    testing::Values(MessageCase{0, "No error"}, MessageCase{-1, "(BGI) graphics not installed"},
                    MessageCase{-2, "Graphics hardware not detected"},
                    MessageCase{-3, "Device driver file not found ()"},
                    MessageCase{-4, "Invalid device driver file ()"},
                    MessageCase{-5, "Not enough memory to load driver"},
                    MessageCase{-6, "Out of memory in scan fill"},
                    MessageCase{-7, "Out of memory in flood fill"},
                    MessageCase{-8, "Font file not found ()"},
                    MessageCase{-9, "Not enough memory to load font"},
                    MessageCase{-10, "Invalid graphics mode for selected driver"},
                    MessageCase{-11, "Graphics error"}, MessageCase{-12, "Graphics I/O error"},
                    MessageCase{-13, "Invalid font file ()"},
                    MessageCase{-14, "Invalid font number"},
                    MessageCase{-15, "Invalid device number"},
                    MessageCase{-16, "Graphics error (-16)"}, MessageCase{1, "Graphics error (1)"},
                    MessageCase{-2147483647 - 1, "Graphics error (-2147483648)"}));

using Viewports = RasterTest;

TEST_F(Viewports, IncludeBothCornersAndAreRefusedWhenOffTheScreen) {
  SetViewPort(10, 20, 30, 40, true);
  ViewPortType viewport;
  GetViewSettings(viewport);
  EXPECT_EQ(viewport.x1, 10);
  EXPECT_EQ(viewport.y2, 40);
  ClearDevice();
  SetFillStyle(solidFill, 3);
  SetColor(3);
  // Polygon points are relative to the viewport's corner, and this one overlaps it on each side.
  // Clipping leaves 0 to 20 both ways, and as both corners belong to the viewport that is 21 x 21
  // = 441 pixels.
  const PointType everything[] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  FillPoly(4, everything);
  EXPECT_EQ(Pixels_Of(3).size(), 21U * 21U);

  struct Bad {
    int x1, y1, x2, y2;
  };
  // 640 and 480 are one past the last column and row; the last two cases have their corners the
  // wrong way round.
  for (const Bad& bad : {Bad{-1, 0, 10, 10}, Bad{0, 0, 640, 10}, Bad{0, 0, 10, 480},
                         Bad{20, 0, 10, 10}, Bad{0, 20, 10, 10}}) {
    // Asks for no clipping, so the clip flag still being true below shows that a refused call
    // stores none of its arguments.
    SetViewPort(bad.x1, bad.y1, bad.x2, bad.y2, false);
    EXPECT_EQ(GraphResult(), grError);
    GetViewSettings(viewport);
    EXPECT_EQ(viewport.x1, 10) << "the old viewport stays";
    EXPECT_EQ(viewport.y2, 40);
    EXPECT_TRUE(viewport.clip);
  }
}

TEST_F(Viewports, ClearViewPortClearsOnlyItAndClearDeviceEverythingButKeepsIt) {
  SetFillStyle(solidFill, 7);
  const PointType screen[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  FillPoly(4, screen);
  SetViewPort(100, 100, 109, 104, true);
  ClearViewPort();
  EXPECT_EQ(Pixels_Of(0).size(), 10U * 5U);
  // Pixel takes screen coordinates, not viewport ones. Columns 99 and 110 are the direct
  // neighbours of the cleared columns 100 to 109.
  EXPECT_EQ(Screen().Pixel(0, 99, 100), 7);
  EXPECT_EQ(Screen().Pixel(0, 110, 104), 7);
  ClearDevice();
  EXPECT_EQ(Pixels_Of(0).size(), 640U * 480U);
  ViewPortType viewport;
  GetViewSettings(viewport);
  EXPECT_EQ(viewport.x1, 100);
  EXPECT_EQ(viewport.y2, 104);
}

class Pages : public RasterTest {
 protected:
  // A wait for a key: the display shows the visual page.
  bool Wait_For_Key() {
    // The key is queued first so that KeyPressed has one to report.
    display_.Push_Key('x');
    return KeyPressed();
  }
};

TEST_F(Pages, DrawingGoesToTheActivePageAndTheVisualOneIsShown) {
  SetActivePage(1);
  SetColor(2);
  Line(0, 0, 9, 0);
  EXPECT_EQ(Pixels_On(1, 2).size(), 10U);
  EXPECT_TRUE(Pixels_On(0, 2).empty());
  EXPECT_EQ(Screen().visualPage, 0);
  // The first element is the top left pixel, where the line on the hidden page starts; it turns to
  // 2 only once that page is made visual.
  EXPECT_EQ(Screen().Visual()[0], 0);
  SetVisualPage(1);
  EXPECT_EQ(Screen().Visual()[0], 2);
  SetActivePage(0);
  ClearDevice();
  EXPECT_EQ(Pixels_On(1, 2).size(), 10U) << "ClearDevice clears the active page only";
  EXPECT_EQ(GetPixel(0, 0), 0) << "GetPixel reads the active page";
}

TEST_F(Pages, TheVisualPageIsMarkedChangedOnlyWhenWhatIsShownChanges) {
  const Framebuffer& screen = Screen();
  // Brings the flag to a known false, so that the later checks see only changes made after this.
  EXPECT_TRUE(Wait_For_Key());
  EXPECT_FALSE(screen.visualDirty);
  SetActivePage(1);
  Line(0, 0, 50, 50);
  EXPECT_FALSE(screen.visualDirty) << "the hidden page changed";
  SetVisualPage(1);
  EXPECT_TRUE(screen.visualDirty);
  // Needed to clear the mark that SetVisualPage left; without it the check after the next line
  // would pass even if drawing marked nothing.
  EXPECT_TRUE(Wait_For_Key());
  Line(0, 1, 50, 51);
  EXPECT_TRUE(screen.visualDirty) << "the shown page changed";
}

TEST_F(Pages, PageNumbersOutsideTheAdapterAreRefused) {
  // With pages 0 and 1 present, 2 is the first number too high. The result is read after each of
  // the two calls, or the second could hide behind the error of the first.
  for (const int page : {-1, 2, 1000}) {
    SetActivePage(page);
    EXPECT_EQ(GraphResult(), grError);
    SetVisualPage(page);
    EXPECT_EQ(GraphResult(), grError);
  }
  EXPECT_EQ(Screen().activePage, 0);
  EXPECT_EQ(Screen().visualPage, 0);
}

TEST_F(RasterTest, ColoursAreThoseTheAdapterHas) {
  // Colours beyond the highest keep their low four bits here: 21 is 16 + 5 and becomes 5, and 255
  // becomes 15. A pattern out of range is an error instead.
  SetColor(21);
  EXPECT_EQ(GetColor(), 5);
  PutPixel(3, 3, 255);
  EXPECT_EQ(GetPixel(3, 3), 15);
  SetFillStyle(12, 1);
  EXPECT_EQ(GraphResult(), grError) << "no pattern 12";
}

class TwoColours : public RasterTest {
 protected:
  TwoColours() : RasterTest("cga") {}
};

TEST_F(TwoColours, TheHighestColourIsWhiteAndThereIsOnePage) {
  SetColor(15);
  Line(0, 0, 0, 0);
  EXPECT_EQ(GetPixel(0, 0), 1);
  SetActivePage(1);
  EXPECT_EQ(GraphResult(), grError);
  Line(1, 0, 1, 0);
  EXPECT_EQ(GetPixel(1, 0), 1) << "still drawing on page 0";
  // The missing page holds no pixels at all, rather than a blank picture, so code must not index
  // it.
  EXPECT_TRUE(Screen().pages[1].empty());
}

}  // namespace
