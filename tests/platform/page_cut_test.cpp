// Parts of a page cut out and made larger or smaller by whole factors.
#include "platform/page_cut.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/adapter.h"
#include "platform/framebuffer.h"

namespace {

// A 4 x 3 page on page 1 (page 0 is all colour 9, so that reading the wrong
// page shows):
//   1 2 3 4
//   5 6 7 8
//   6 6 2 0
Framebuffer Small_Page() {
  Framebuffer screen;
  screen.adapter = &Vga_Adapter();
  screen.width = 4;
  screen.height = 3;
  // Twelve bytes are 4 x 3 pixels, stored row by row without padding.
  screen.pages[0].assign(12, 9);
  screen.pages[1] = {1, 2, 3, 4, 5, 6, 7, 8, 6, 6, 2, 0};
  return screen;
}

// The area is left, top, width and height in page pixels; the zoom is the enlarging factor, then
// the shrinking one, and {} keeps the size. The width and height after them are those of the
// finished picture.
struct CutCase {
  const char* name;
  PageArea area;
  PageZoom zoom;
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

class Cut : public testing::TestWithParam<CutCase> {};

TEST_P(Cut, GivesThePixelsOfTheAreaAtTheFactor) {
  const CutCase& c = GetParam();
  const PageCut cut = Cut_Page(Small_Page(), 1, c.area, c.zoom);
  // This has to be an ASSERT, because the lines after it dereference the picture. The cut always
  // lands on page 0 of the new picture, whichever page it came from, and page 1 stays empty.
  ASSERT_TRUE(cut.picture) << cut.error;
  EXPECT_EQ(cut.picture->adapter, &Vga_Adapter());
  EXPECT_EQ(cut.picture->width, c.width);
  EXPECT_EQ(cut.picture->height, c.height);
  EXPECT_EQ(cut.picture->pages[0], c.pixels);
  EXPECT_TRUE(cut.picture->pages[1].empty());
}

// BeyondThePage takes columns -1 to 4 of rows 2 and 3: row 2 gives 0 6 6 2 0 0, and row 3 is below
// the page. In the 3 x 3 square, 6 occurs three times and 2 twice, so 6 wins. In the last case the
// lower square lies wholly below the page, so it alone becomes background.
INSTANTIATE_TEST_SUITE_P(
    PageCut, Cut,
    testing::Values(
        CutCase{"WholePage", {0, 0, 4, 3}, {}, 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 6, 6, 2, 0}},
        CutCase{"Inside", {1, 1, 2, 2}, {}, 2, 2, {6, 7, 6, 2}},
        // Beyond the page on every side is background.
        CutCase{"BeyondThePage", {-1, 2, 6, 2}, {}, 6, 2, {0, 6, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        CutCase{"WhollyOutside", {10, 10, 2, 1}, {}, 2, 1, {0, 0}},
        CutCase{"Enlarged",
                {2, 0, 2, 1},
                {3, 1},
                6,
                3,
                {3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4}},
        // Each 2 x 2 square: {1 2 5 6} ties, the lowest wins; {3 4 7 8} too;
        // the background counts only where there is nothing else: {6 6 0 0}
        // (a row below the page) gives 6, {2 0 0 0} gives 2.
        CutCase{"ShrunkTiesToTheLowerColour", {0, 0, 4, 4}, {1, 2}, 2, 2, {1, 3, 6, 2}},
        CutCase{"ShrunkToTheMostCommonColour", {0, 0, 3, 3}, {1, 3}, 1, 1, {6}},
        CutCase{"ShrunkToBackgroundOnlyWhereNothingElse", {2, 2, 2, 4}, {1, 2}, 1, 2, {2, 0}}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  int page;
  PageArea area;
  PageZoom zoom;
  const char* error;
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysWhy) {
  const RefusedCase& c = GetParam();
  const PageCut cut = Cut_Page(Small_Page(), c.page, c.area, c.zoom);
  EXPECT_FALSE(cut.picture);
  EXPECT_EQ(cut.error, c.error);
}

// Each case breaks one rule and keeps the others, so the message cannot come from a different
// check. FactorTooLarge uses a 65 x 65 area because its sides are multiples of 65, and BothWays
// has sides that divide by 2. EnlargedTooLarge has a small area, but 200 * 64 = 12800 pixels, so
// the limit applies to the result; 8193 is the first side beyond it.
INSTANTIATE_TEST_SUITE_P(
    PageCut, Refused,
    testing::Values(
        RefusedCase{"NoSuchPage", 2, {0, 0, 1, 1}, {}, "page 2 does not exist"},
        RefusedCase{"EmptyArea", 1, {0, 0, 0, 3}, {}, "the area is empty"},
        RefusedCase{"NegativeSide", 1, {0, 0, 2, -1}, {}, "the area is empty"},
        RefusedCase{
            "AreaTooLarge", 1, {0, 0, 8193, 1}, {}, "a side of the picture is over 8192 pixels"},
        RefusedCase{"EnlargedTooLarge",
                    1,
                    {0, 0, 200, 1},
                    {64, 1},
                    "a side of the picture is over 8192 pixels"},
        RefusedCase{
            "FarAway", 1, {-9000, 0, 1, 1}, {}, "the area starts over 8192 pixels from the page"},
        RefusedCase{
            "FactorZero", 1, {0, 0, 1, 1}, {0, 1}, "a zoom factor is a whole number from 1 to 64"},
        RefusedCase{"FactorTooLarge",
                    1,
                    {0, 0, 65, 65},
                    {1, 65},
                    "a zoom factor is a whole number from 1 to 64"},
        RefusedCase{
            "BothWays", 1, {0, 0, 2, 2}, {2, 2}, "a picture is enlarged or shrunk, not both"},
        RefusedCase{"NotAMultiple",
                    1,
                    {0, 0, 3, 2},
                    {1, 2},
                    "the sides of a shrunk area are multiples of 2"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(PageCutWithoutGraphics, SaysThereIsNothingToCut) {
  // A default framebuffer has no graphics mode. The area and the zoom are valid here, so the
  // missing mode is the only reason to refuse.
  const PageCut cut = Cut_Page(Framebuffer{}, 0, {0, 0, 1, 1}, {});
  EXPECT_FALSE(cut.picture);
  EXPECT_EQ(cut.error, "no graphics mode: nothing to cut");
}

}  // namespace
