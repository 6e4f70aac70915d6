// Pages written as an animated GIF and read back with giflib.
#include "pictures/gif_writer.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/gif_frames.h"
#include "tests/support/memory_graphics.h"

namespace {

// The parameter is the name of a display adapter, so each test below runs once for each adapter
// listed at the end, with that adapter's page size and palette.
class GifPages : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Graphics state is global, so it is reset first to keep one test's colours and page from
    // reaching the next.
    Reset_Graphics();
    Start_Memory_Graphics(display_);
    // The process id keeps test processes that run side by side from writing the same file.
    path_ = testing::TempDir() + "pages_" + std::to_string(getpid()) + ".gif";
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    Stop_Memory_Graphics();
  }

  // Returns a copy, so a page kept by a test does not change when the screen is drawn on
  // afterwards.
  static std::vector<std::uint8_t> Page() {
    const auto page = Screen().pages[static_cast<std::size_t>(Screen().activePage)];
    return {page.begin(), page.end()};
  }

  MemoryDisplay display_{GetParam()};
  std::string path_;
};

TEST_P(GifPages, EveryFrameIsTheWholePageInTheAdaptersOwnColours) {
  const Framebuffer& screen = Screen();
  GifWriter gif;
  ASSERT_TRUE(gif.Open(path_, *screen.adapter, screen.width, screen.height));
  // Frames that change a little, a lot, nothing, and back to black: every
  // colour drawn, some pixels back to colours they had before.
  std::vector<std::vector<std::uint8_t>> pages;
  std::vector<int> delays;
  pages.push_back(Page());
  for (int colour = 1; colour <= GetMaxColor(); ++colour) {
    SetColor(colour);
    // The fill colour runs down from the highest to 1 while the outline colour runs up, so neither
    // is 0. The pattern number wraps at 12.
    SetFillStyle(colour % 12, GetMaxColor() - colour + 1);
    // Successive triangles shift by only 20 at the top and 15 at the bottom, so they overlap and
    // repaint earlier pixels.
    const PointType face[] = {{colour * 20, 10}, {colour * 20 + 150, 40}, {colour * 15, 190}};
    FillPoly(3, face);
    pages.push_back(Page());
  }
  // This page equals the one before it. It must still become a frame of its own, with its own
  // delay.
  pages.push_back(Page());
  ClearDevice();
  pages.push_back(Page());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The delays cycle through 4, 14 and 24, so neighbouring frames differ and a delay stored one
    // frame off is noticed.
    delays.push_back(static_cast<int>(i % 3) * 10 + 4);
    ASSERT_TRUE(gif.Add_Frame(pages[i], delays.back()));
  }
  EXPECT_EQ(gif.Frames(), static_cast<int>(pages.size()));
  ASSERT_TRUE(gif.Close());

  const GifRead read = Read_Gif(path_);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.width, screen.width);
  EXPECT_EQ(read.height, screen.height);
  ASSERT_EQ(read.palette.size(), static_cast<std::size_t>(screen.adapter->colours));
  for (std::size_t i = 0; i < read.palette.size(); ++i) {
    const Rgb& want = screen.adapter->palette[i];
    EXPECT_TRUE(read.palette[i].r == want.r && read.palette[i].g == want.g &&
                read.palette[i].b == want.b)
        << "colour " << i;
  }
  EXPECT_TRUE(read.loops);
  EXPECT_TRUE(read.everyFrameWholeAtOrigin);
  ASSERT_EQ(read.frames.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(read.frames[i], pages[i]) << "frame " << i;
    EXPECT_EQ(read.delays[i], delays[i]) << "frame " << i;
  }
}

TEST_P(GifPages, FailuresAreSaidNotHidden) {
  const Framebuffer& screen = Screen();
  GifWriter gif;
  EXPECT_FALSE(gif.Add_Frame(Page(), 1).ok);
  const WriteResult nowhere =
      gif.Open("/nonexistent-directory/pages.gif", *screen.adapter, screen.width, screen.height);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error.find("No such file"), std::string::npos) << nowhere.error;
  // The same writer opens after a failed Open. The refused frame that follows does not spoil the
  // file either: Close still succeeds once, and a second Close fails.
  ASSERT_TRUE(gif.Open(path_, *screen.adapter, screen.width, screen.height));
  EXPECT_FALSE(gif.Add_Frame(std::vector<std::uint8_t>(10), 1).ok) << "a frame of another size";
  EXPECT_TRUE(gif.Close());
  EXPECT_FALSE(gif.Close().ok);
}

INSTANTIATE_TEST_SUITE_P(Gif, GifPages, testing::Values("vga", "ega", "cga", "herc"));

}  // namespace
