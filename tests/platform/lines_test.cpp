// Lines: their pixels, clipping, styles and far-away end points.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "raster_fixture.h"

namespace {

using Wide = __int128;

// Both ends count, so a rectangle with left equal to right is one column wide. The 64-bit fields
// compare with shifted end points without a narrowing conversion.
struct Rect {
  std::int64_t left, top, right, bottom;  // screen pixels, inclusive
};

// Division in C++ cuts towards zero, so a negative numerator with a remainder needs one less: -7 /
// 2 gives -3, and the floor is -4. This holds only for b > 0, which the caller meets by dividing
// by twice a positive length.
Wide Floor_Div(Wide a, Wide b) {
  return a / b - ((a % b != 0 && a < 0) ? 1 : 0);
}

// The reference: on every column (x-major) or row (y-major) of the rectangle,
// the pixel of step i nearest to the true line, halves rounded away from the
// start, all in 128-bit arithmetic; drawn when bit 15 - i mod 16 of the pattern is set.
PixelSet Reference_Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                        const Rect& rect, std::uint16_t pattern = 0xFFFF) {
  PixelSet pixels;
  const std::int64_t adx = x2 > x1 ? x2 - x1 : x1 - x2;
  const std::int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
  // A tie counts as x-major, so exact diagonals and single points are walked by columns.
  const bool xMajor = adx >= ady;
  const std::int64_t along = xMajor ? adx : ady;
  const std::int64_t across = xMajor ? ady : adx;
  // A difference of zero gives a sign of +1, which does no harm: on that axis the start and the
  // end are the same coordinate.
  const std::int64_t majorSign = (xMajor ? x2 - x1 : y2 - y1) < 0 ? -1 : 1;
  const std::int64_t minorSign = (xMajor ? y2 - y1 : x2 - x1) < 0 ? -1 : 1;
  const std::int64_t lo = xMajor ? rect.left : rect.top;
  const std::int64_t hi = xMajor ? rect.right : rect.bottom;
  // The loop walks the rectangle and not the line, so a line of four billion steps still costs at
  // most one round for each column or row of the screen.
  for (std::int64_t major = lo; major <= hi; ++major) {
    // The step number counts from the start in the direction of travel: on a line from x = 4 to x
    // = 0, column 3 is (3 - 4) * -1 = step 1. Columns before the start come out negative, and
    // those past the end exceed the length.
    const std::int64_t i = (major - (xMajor ? x1 : y1)) * majorSign;
    if (i < 0 || i > along) continue;
    // This is floor(i * across / along + 1/2) in whole numbers. From (0, 0) to (4, 2), step 1
    // gives (4 + 4) / 8 = 1, step 2 gives 12 / 8 = 1 and step 3 gives 16 / 8 = 2. With both
    // differences near 2^32 the product nears 2^65, too much for 64 bits. A single point has no
    // length to divide by, hence the test for zero.
    const Wide q = along == 0 ? 0 : Floor_Div(Wide{2} * i * across + along, Wide{2} * along);
    // The sign is applied after the rounding, so a half moves away from the start in both
    // directions. Rounding the signed value would treat a line and its mirror image differently.
    const Wide minor = Wide{xMajor ? y1 : x1} + minorSign * q;
    const std::int64_t minorLo = xMajor ? rect.top : rect.left;
    const std::int64_t minorHi = xMajor ? rect.bottom : rect.right;
    // The comparison is made in 128 bits, before the narrowing to int below, so a far-off
    // coordinate cannot wrap round into the rectangle.
    if (minor < minorLo || minor > minorHi) continue;
    // Step 0 reads bit 15, step 15 reads bit 0 and step 16 starts again at bit 15. The step is not
    // negative here, so the shift stays within 0 to 15. Steps outside the rectangle still count,
    // which keeps the phase of a clipped line.
    if (((pattern >> (15 - i % 16)) & 1U) == 0) continue;
    const auto m = static_cast<int>(major);
    const auto n = static_cast<int>(minor);
    pixels.emplace(xMajor ? m : n, xMajor ? n : m);
  }
  return pixels;
}

// The limits that apply when viewport clipping is off: the 640 x 480 screen, last column and row
// included.
constexpr Rect wholeScreen{0, 0, 639, 479};

struct EndPointCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

class LineEndPoints : public RasterTest, public testing::WithParamInterface<EndPointCase> {};

TEST_P(LineEndPoints, DrawsTheNearestPixelOfEveryStepWithBothEnds) {
  const EndPointCase& c = GetParam();
  SetColor(4);
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Pixels_Of(4), c.expected);
  EXPECT_EQ(Drawn(), c.expected) << "no pixel of another colour";
}

// In the y-major case to (2, 5), x at step i is floor((4i + 5) / 10): 0, 0, 1, 1, 2, 2 for steps 0
// to 5. The pair between (0, 0) and (4, 2) must not be merged into one case, as the two directions
// differ at columns 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineEndPoints,
    testing::Values(EndPointCase{5, 5, 5, 5, {{5, 5}}},
                    EndPointCase{3, 7, 0, 7, {{0, 7}, {1, 7}, {2, 7}, {3, 7}}},
                    EndPointCase{2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
                    EndPointCase{0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
                    // Halves round away from the start, so direction matters.
                    EndPointCase{0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
                    EndPointCase{4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
                    EndPointCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
                    // Off the screen's left edge: only the visible part.
                    EndPointCase{-3, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}}));

// The viewport's left and top are added to each end point, so (0, 0) lands on (100, 50).
TEST_F(RasterTest, LineCoordinatesAreRelativeToTheViewport) {
  SetViewPort(100, 50, 199, 149, true);
  Line(0, 0, 3, 0);
  EXPECT_EQ(Drawn(), (PixelSet{{100, 50}, {101, 50}, {102, 50}, {103, 50}}));
}

// With clip off, the viewport still shifts the line but the whole screen bounds it. A pattern of
// 0xFFFF means that the test leaves the line style alone.
struct ClipCase {
  const char* name;
  int x1, y1, x2, y2;
  bool clip;
  std::uint16_t pattern;
};

// Viewport (100, 50)-(539, 429); the lines are given relative to it.
class FarLines : public RasterTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(FarLines, DrawTheVeryPixelsOfTheWholeLineInsideTheClipRectangle) {
  const ClipCase& c = GetParam();
  SetViewPort(100, 50, 539, 429, c.clip);
  if (c.pattern != 0xFFFF) SetLineStyle(userBitLine, c.pattern, 1);
  Line(c.x1, c.y1, c.x2, c.y2);
  const Rect rect = c.clip ? Rect{100, 50, 539, 429} : wholeScreen;
  // Each end point is widened before the viewport's offset is added: INT_MAX + 100 would overflow
  // an int, which is undefined behaviour.
  const PixelSet expected =
      Reference_Line(std::int64_t{c.x1} + 100, std::int64_t{c.y1} + 50, std::int64_t{c.x2} + 100,
                     std::int64_t{c.y2} + 50, rect, c.pattern);
  EXPECT_EQ(Drawn(), expected);
}

// A line between these two values spans 2^32 - 1 steps, so even the difference of its ends does
// not fit in 32 bits.
constexpr int big = INT_MAX;
constexpr int small = INT_MIN;

// In DashedKeepsItsPhase the viewport's left column is step 1000003, and 1000003 mod 16 is 3. So
// the first visible pixel reads bit 12 of 0xF8F8, which is set; steps 3 and 4 of that group show,
// and three gaps follow. A line that restarted its pattern at the clip edge would show five pixels
// there.
INSTANTIATE_TEST_SUITE_P(
    Lines, FarLines,
    testing::Values(ClipCase{"Million", -1000000, -300000, 1000000, 700000, true, 0xFFFF},
                    ClipCase{"MillionUnclipped", -1000000, -300000, 1000000, 700000, false, 0xFFFF},
                    ClipCase{"Corners", small, small, big, big, true, 0xFFFF},
                    ClipCase{"CornersUnclipped", small, small, big, big, false, 0xFFFF},
                    ClipCase{"OtherCorners", big, small, small, big, false, 0xFFFF},
                    ClipCase{"LongShallow", small, 200, big, 250, true, 0xFFFF},
                    ClipCase{"LongSteep", 300, small, 310, big, false, 0xFFFF},
                    ClipCase{"DashedKeepsItsPhase", -1000003, 7, 1000000, 300, true, 0xF8F8},
                    ClipCase{"DottedFromFarAway", small, 100, big, 120, false, 0xCCCC},
                    ClipCase{"WhollyOutside", -5000, -10, 5000, -20, false, 0xFFFF},
                    // 65636 is 100 modulo 65536: a 16-bit wrap would draw it on screen.
                    ClipCase{"NotWrappedTo16Bits", 65536, 10, 65536, 300, false, 0xFFFF},
                    ClipCase{"ClippedButNotCutAtScreen", -50, 10, 700, 10, true, 0xFFFF},
                    ClipCase{"UnclippedReachesScreenEdge", -150, 10, 700, 10, false, 0xFFFF}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST_F(RasterTest, RandomLinesStayInsideTheClipRectangleAndMatchTheReference) {
  // A fixed seed gives the same lines on every run with the same standard library, so the round
  // number in a failure message is enough to find the case again.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> near(-1000, 1600);
  std::uniform_int_distribution<int> column(0, 639);
  std::uniform_int_distribution<int> row(0, 479);
  for (int round = 0; round < 150; ++round) {
    int x1 = column(random), x2 = column(random), y1 = row(random), y2 = row(random);
    const bool clip = round % 2 == 0;
    // The random corners are put in order first, as left and top come before right and bottom. The
    // two may coincide, so a viewport can be as small as one pixel.
    SetViewPort(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), clip);
    ViewPortType viewport;
    GetViewSettings(viewport);
    // Every third round draws from the whole int range, the others from near the screen, where
    // more lines are visible. Clipping alternates every second round, so both ranges meet both
    // settings: round 0 is far and clipped, round 3 far and unclipped.
    auto coordinate = [&] { return round % 3 == 0 ? anywhere(random) : near(random); };
    const int a = coordinate(), b = coordinate(), c = coordinate(), d = coordinate();
    ClearDevice();
    // Colours run from 1 to 15. Colour 0 is left out because it could not be told from the cleared
    // screen.
    SetColor(1 + round % 15);
    Line(a, b, c, d);
    const Rect rect = clip ? Rect{viewport.x1, viewport.y1, viewport.x2, viewport.y2} : wholeScreen;
    const PixelSet expected =
        Reference_Line(std::int64_t{a} + viewport.x1, std::int64_t{b} + viewport.y1,
                       std::int64_t{c} + viewport.x1, std::int64_t{d} + viewport.y1, rect);
    ASSERT_EQ(Drawn(), expected) << "round " << round << ": " << a << " " << b << " " << c << " "
                                 << d;
  }
}

// Every slope of the short lines that outline the usual face, both ways
// round, and lines about the lengths where the stepping changes its way of
// finding a step's offset across (256 and 16,384 steps along), cut by the
// screen far from their ends: each the reference's pixels.
TEST_F(RasterTest, LinesOfEverySlopeAndOfTheLengthsBetweenStepsMatchTheReference) {
  const Framebuffer& screen = Screen();
  constexpr int reach = 24;
  constexpr int cx = 300;
  constexpr int cy = 240;
  // Just these 49 x 49 pixels are read back for each of the 2401 slopes, which is much cheaper
  // than scanning the screen. Every end point is at most 24 pixels from the centre, so each whole
  // line fits in the window.
  const Rect window{cx - reach, cy - reach, cx + reach, cy + reach};
  for (int dx = -reach; dx <= reach; ++dx) {
    for (int dy = -reach; dy <= reach; ++dy) {
      ClearDevice();
      SetColor(7);
      Line(cx, cy, cx + dx, cy + dy);
      PixelSet drawn;
      for (std::int64_t y = window.top; y <= window.bottom; ++y) {
        for (std::int64_t x = window.left; x <= window.right; ++x) {
          if (screen.Pixel(0, static_cast<int>(x), static_cast<int>(y)) != 0) {
            drawn.emplace(static_cast<int>(x), static_cast<int>(y));
          }
        }
      }
      ASSERT_EQ(drawn, Reference_Line(cx, cy, cx + dx, cy + dy, window)) << dx << "," << dy;
    }
  }
  for (const int along : {255, 256, 257, 16383, 16384, 16385}) {
    // Nearly flat, about one in three, one short of the diagonal, and the diagonal itself.
    for (const int across : {1, along / 3, along - 1, along}) {
      for (const int sign : {1, -1}) {
        // Through the middle of the screen, the ends far off it when long.
        const int x1 = 320 - sign * (along / 2);
        const int y1 = 240 - sign * (across / 2);
        const int x2 = x1 + sign * along;
        const int y2 = y1 + sign * across;
        for (const bool steep : {false, true}) {
          ClearDevice();
          SetColor(7);
          if (steep) {
            // The axes are swapped about the centre (320, 240), so the steep line also crosses the
            // middle of the screen. For 255 along and 1 across, (193, 240)-(448, 241) becomes
            // (320, 113)-(321, 368).
            Line(y1 - 240 + 320, x1 - 320 + 240, y2 - 240 + 320, x2 - 320 + 240);
          } else {
            Line(x1, y1, x2, y2);
          }
          const PixelSet expected =
              steep ? Reference_Line(y1 - 240 + 320, x1 - 320 + 240, y2 - 240 + 320, x2 - 320 + 240,
                                     wholeScreen)
                    : Reference_Line(x1, y1, x2, y2, wholeScreen);
          ASSERT_EQ(Drawn(), expected) << along << " along, " << across << " across, sign " << sign
                                       << (steep ? ", steep" : "");
        }
      }
    }
  }
}

struct StyleCase {
  unsigned style;
  std::uint16_t bits;  // the on/off pattern along the line, first pixel in bit 15
};

class LineStyles : public RasterTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(LineStyles, FollowTheirFixedPatternFromTheLinesStartEvenWhenClipped) {
  const StyleCase& c = GetParam();
  SetViewPort(20, 20, 600, 400, true);
  // Every style gets the user pattern 0x1234, but only userBitLine may follow it; the expected
  // bits of the others show that they ignore it.
  SetLineStyle(c.style, 0x1234, 1);
  // Starts 5 pixels left of the viewport: the pattern counts from there.
  Line(-5, 10, 70, 10);
  PixelSet expected;
  // Step i falls on column 20 - 5 + i, in row 20 + 10. Steps 0 to 4 lie left of the viewport. In
  // the dashed pattern 0xF8F8, steps 5 to 7 are off, so its first pixel is step 8, at column 23.
  for (int i = 5; i <= 75; ++i) {
    if ((c.bits >> (15 - i % 16)) & 1) expected.emplace(15 + i, 30);
  }
  EXPECT_EQ(Drawn(), expected);
}

TEST_P(LineStyles, DrawASubsetOfTheSolidLine) {
  const StyleCase& c = GetParam();
  SetColor(1);
  Line(10, 10, 300, 137);
  const PixelSet solid = Pixels_Of(1);
  ClearDevice();
  SetLineStyle(c.style, 0x1234, 1);
  Line(10, 10, 300, 137);
  const PixelSet styled = Pixels_Of(1);
  // std::includes needs both ranges sorted in the same order, so this relies on PixelSet being an
  // ordered set. An empty result would pass too, which is why emptiness is checked separately
  // below.
  EXPECT_TRUE(std::includes(solid.begin(), solid.end(), styled.begin(), styled.end()));
  if (c.bits != 0xFFFF) {
    EXPECT_LT(styled.size(), solid.size());
  }
  EXPECT_FALSE(styled.empty());
}

// The last entry must equal the user pattern that the tests pass to SetLineStyle. As an example of
// reading the bits, 0xFC78 is six on, three off, four on, three off.
INSTANTIATE_TEST_SUITE_P(Lines, LineStyles,
                         testing::Values(StyleCase{solidLine, 0xFFFF},
                                         StyleCase{dottedLine, 0xCCCC},
                                         StyleCase{centerLine, 0xFC78},
                                         StyleCase{dashedLine, 0xF8F8},
                                         StyleCase{userBitLine, 0x1234}));

// The thickness is stored as given and reported back, yet the drawn pixels are those of the
// one-pixel reference each time.
TEST_F(RasterTest, EveryThicknessFromZeroToThreeDrawsOnePixelWide) {
  for (unsigned thickness = 0; thickness <= 3; ++thickness) {
    ClearDevice();
    SetLineStyle(solidLine, 0, thickness);
    EXPECT_EQ(GraphResult(), grOk);
    LineSettingsType settings;
    GetLineSettings(settings);
    EXPECT_EQ(settings.thickness, thickness);
    Line(10, 10, 40, 20);
    EXPECT_EQ(Drawn(), Reference_Line(10, 10, 40, 20, wholeScreen)) << "thickness " << thickness;
  }
}

TEST_F(RasterTest, AnUnknownStyleOrThicknessIsRefusedAndTheOldSettingsStay) {
  SetLineStyle(dashedLine, 7, 1);
  // Each pair has one bad value beside a good one, so each check is tested alone. The pattern
  // offered is 0 against the stored 7, so a call that changed part of the settings before refusing
  // would show.
  for (const auto& [style, thickness] : {std::pair{5U, 1U}, std::pair{0U, 4U}}) {
    SetLineStyle(style, 0, thickness);
    EXPECT_EQ(GraphResult(), grError);
    LineSettingsType settings;
    GetLineSettings(settings);
    EXPECT_EQ(settings.lineStyle, dashedLine);
    EXPECT_EQ(settings.upattern, 7);
    EXPECT_EQ(settings.thickness, 1);
  }
}

}  // namespace
