// Pages written as indexed-colour PNG files and read back with libpng.
#include "pictures/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/memory_graphics.h"

namespace {

// Filled in stages, so ok is the field to check first: it turns true after the pixels have been
// decoded, while a file that cannot be opened leaves the sizes at 0 and rgb empty.
struct ReadBack {
  bool ok = false;
  bool indexed = false;
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;  // three bytes a pixel
};

ReadBack Read_Png(const std::string& path) {
  ReadBack result;
  png_image image;
  // libpng's simplified reader needs the structure zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return result;
  // The file's own format has to be noted here, because the field is overwritten below with the
  // format wanted for the output.
  result.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGB;
  // The size is worked out from width, height and format, so this must follow the change to RGB,
  // or the buffer would not fit what the read writes.
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  result.ok = png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return result;
}

class PngWriter : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Reset_Graphics();
    Start_Memory_Graphics(display_);
    // The process id keeps test processes that run side by side from writing the same file.
    path_ = testing::TempDir() + "page_" + std::to_string(getpid()) + ".png";
  }
  void TearDown() override {
    // The result is ignored, since a test whose write failed may have left no file.
    std::remove(path_.c_str());
    Stop_Memory_Graphics();
  }

  MemoryDisplay display_{GetParam()};
  std::string path_;
};

TEST_P(PngWriter, WritesEveryPixelOfThePageInTheAdaptersPalette) {
  // One slanted line for each colour, starting 3 pixels apart: colour 5 runs from (15, 0) to (115,
  // 150).
  for (int colour = 0; colour <= GetMaxColor(); ++colour) {
    SetColor(colour);
    Line(colour * 3, 0, colour * 3 + 100, 150);
  }
  const Framebuffer& screen = Screen();
  ASSERT_TRUE(Write_Png(path_, screen, 0));
  const ReadBack back = Read_Png(path_);
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.indexed);
  ASSERT_EQ(back.width, screen.width);
  ASSERT_EQ(back.height, screen.height);
  // Page pixels are palette indices and the file comes back as three bytes each, so pixel 2 is
  // compared with bytes 6, 7 and 8. The size checks above must stop the test first, or the
  // indexing could run past rgb.
  for (std::size_t i = 0; i < screen.pages[0].size(); ++i) {
    const Rgb& expected = screen.adapter->palette[screen.pages[0][i]];
    ASSERT_EQ(back.rgb[3 * i], expected.r) << "pixel " << i;
    ASSERT_EQ(back.rgb[3 * i + 1], expected.g) << "pixel " << i;
    ASSERT_EQ(back.rgb[3 * i + 2], expected.b) << "pixel " << i;
  }
}

TEST_P(PngWriter, WritesTheAskedPageOrSaysWhyNot) {
  SetActivePage(1);
  // Asked straight after the page change, so the answer is about that call; it decides which half
  // of the test applies to this adapter.
  const bool twoPages = GraphResult() == grOk;
  SetColor(1);
  // A line of one point sets the top left pixel, whose red value is the first byte read back.
  Line(0, 0, 0, 0);
  const PngResult second = Write_Png(path_, Screen(), 1);
  EXPECT_EQ(second.ok, twoPages);
  if (twoPages) {
    const ReadBack back = Read_Png(path_);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.rgb[0], Screen().adapter->palette[1].r);
  } else {
    EXPECT_NE(second.error.find("page 1"), std::string::npos) << second.error;
  }
  const PngResult nowhere = Write_Png("/nonexistent-directory/page.png", Screen(), 0);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_FALSE(nowhere.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Png, PngWriter, testing::Values("vga", "ega", "cga", "herc"));

// A file that takes no byte: a node of the system's always-full device, made
// for the test (only root may make one). The writer says why it failed and
// leaves the node where it was: what the user named is not the writer's to
// remove.
TEST(PngWriterToAFullDevice, SaysWhyAndRemovesNothing) {
  const std::string path = testing::TempDir() + "full_" + std::to_string(getpid());
  // mknod fails if the name already exists, so a node left by an earlier run is cleared first.
  std::remove(path.c_str());
  // Without the right to make the node the test is skipped, before any graphics are started that
  // would need stopping.
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node: " << std::strerror(errno);
  }
  Reset_Graphics();
  MemoryDisplay display("vga");
  Start_Memory_Graphics(display);
  const PngResult result = Write_Png(path, Screen(), 0);
  Stop_Memory_Graphics();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, std::strerror(ENOSPC));
  // Checked before the test's own clean-up below, which would hide a removal by the writer.
  EXPECT_TRUE(std::filesystem::is_character_file(path)) << path << " was removed";
  std::remove(path.c_str());
}

TEST(PngWriterWithoutGraphics, RefusesToWriteNothing) {
  // Graphics are reset and not started again, so the writer is handed a screen with no mode set.
  Reset_Graphics();
  const PngResult result = Write_Png(testing::TempDir() + "none.png", Screen(), 0);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
