// Where the window shows the 640 x 480 page, for output sizes of real screens.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_display.h"

namespace {

struct Placement {
  int outputWidth;
  int outputHeight;
  OutputRect expected;
};

class DestinationRect : public testing::TestWithParam<Placement> {};

TEST_P(DestinationRect, ForVga) {
  const Placement& p = GetParam();
  EXPECT_EQ(Destination_Rect(p.outputWidth, p.outputHeight, 640, 480), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, DestinationRect,
    testing::Values(Placement{640, 480, {0, 0, 640, 480}},        // exact
                    Placement{641, 481, {0, 0, 640, 480}},        // a pixel spare: no scaling yet
                    Placement{1279, 959, {319, 239, 640, 480}},   // just short of twice
                    Placement{1280, 960, {0, 0, 1280, 960}},      // twice, exact
                    Placement{1920, 1080, {320, 60, 1280, 960}},  // height limits: bars both sides
                    Placement{1366, 768, {363, 144, 640, 480}},
                    Placement{2560, 1600, {320, 80, 1920, 1440}},
                    Placement{3840, 2160, {640, 120, 2560, 1920}},
                    Placement{
                        1280, 2000, {0, 520, 1280, 960}},     // width limits: bars above and below
                    Placement{800, 300, {200, 0, 400, 300}},  // too low: shrunk, 4:3 kept
                    Placement{320, 480, {0, 120, 320, 240}},  // too narrow
                    Placement{1, 1, {0, 0, 1, 0}}, Placement{0, 0, {}}, Placement{-640, 480, {}},
                    Placement{640, -1, {}}));

// Window points in page pixels: through the HiDPI ratio of output pixels to
// window coordinates, then the page's place and factor in the output.
struct PointCase {
  double windowX;
  double windowY;
  int windowWidth;
  int windowHeight;
  int outputWidth;
  int outputHeight;
  PagePoint expected;
};

class WindowToPage : public testing::TestWithParam<PointCase> {};

TEST_P(WindowToPage, ForVga) {
  const PointCase& c = GetParam();
  const PagePoint point = Window_To_Page(c.windowX, c.windowY, c.windowWidth, c.windowHeight,
                                         c.outputWidth, c.outputHeight, 640, 480);
  EXPECT_DOUBLE_EQ(point.x, c.expected.x);
  EXPECT_DOUBLE_EQ(point.y, c.expected.y);
  EXPECT_EQ(point.onPage, c.expected.onPage);
}

INSTANTIATE_TEST_SUITE_P(
    Points, WindowToPage,
    testing::Values(PointCase{320, 240, 640, 480, 640, 480, {320, 240, true}},
                    PointCase{640, 480, 1280, 960, 1280, 960, {320, 240, true}},  // twice
                    PointCase{320, 240, 640, 480, 1280, 960, {320, 240, true}},   // HiDPI 2x
                    PointCase{1279, 959, 1280, 960, 1280, 960, {639.5, 479.5, true}},
                    PointCase{1280, 480, 1280, 960, 1280, 960, {640, 240, false}},
                    // 1920 x 1080: the page twice over at x 320, y 60, bars beside it.
                    PointCase{320, 60, 1920, 1080, 1920, 1080, {0, 0, true}},
                    PointCase{319, 540, 1920, 1080, 1920, 1080, {-0.5, 240, false}},
                    PointCase{960, 59, 1920, 1080, 1920, 1080, {320, -0.5, false}},
                    PointCase{10, 10, 0, 0, 640, 480, {0, 0, false}}));

TEST(DestinationRect, FitsAndKeepsTheProportionsForEveryOutput) {
  for (int width = 1; width <= 2000; width += 37) {
    for (int height = 1; height <= 1600; height += 29) {
      const OutputRect r = Destination_Rect(width, height, 640, 480);
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.width, width);
      ASSERT_LE(r.y + r.height, height);
      // Centred: the bars on either side differ by a pixel at most.
      ASSERT_LE(std::abs((width - r.x - r.width) - r.x), 1);
      ASSERT_LE(std::abs((height - r.y - r.height) - r.y), 1);
      if (width >= 640 && height >= 480) {
        ASSERT_EQ(r.width % 640, 0) << width << "x" << height;
        ASSERT_EQ(r.width * 3, r.height * 4);
        // The largest whole factor: one more would not fit.
        ASSERT_TRUE(r.width + 640 > width || r.height + 480 > height);
      } else {
        ASSERT_LE(std::abs(r.width * 3 - r.height * 4), 4) << width << "x" << height;
      }
    }
  }
}

struct FirstWindow {
  int usableWidth;
  int usableHeight;
  int scale;
};

class FirstWindowScale : public testing::TestWithParam<FirstWindow> {};

TEST_P(FirstWindowScale, LargestThatFitsTheDesktop) {
  const FirstWindow& w = GetParam();
  EXPECT_EQ(First_Window_Scale(w.usableWidth, w.usableHeight, 640, 480), w.scale);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstWindowScale,
                         testing::Values(FirstWindow{1280, 1024, 2}, FirstWindow{1920, 1040, 2},
                                         FirstWindow{1024, 768, 1}, FirstWindow{3840, 2120, 4},
                                         FirstWindow{5120, 1400, 2}, FirstWindow{800, 400, 1},
                                         FirstWindow{0, 0, 1}));

}  // namespace
