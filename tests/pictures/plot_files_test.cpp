// The paper, where the picture lies on it, and the files a plotter takes.
#include "pictures/plot_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pictures/plot_paper.h"

namespace {

namespace fs = std::filesystem;

TEST(PlotPaper, SizesAreNamedOrGivenAndAlwaysLandscape) {
  struct Case {
    const char* text;
    std::optional<Paper> paper;
  };
  // Names and the x are read in either case, and the longer side becomes the width: 210x297 gives
  // 297 by 210. Zero, negative, missing, infinite and very large sides are refused, and so is text
  // left over after the numbers.
  const Case cases[] = {
      {"A4", Paper{297, 210}},      {"a3", Paper{420, 297}},
      {"A5", Paper{210, 148}},      {"Letter", Paper{279.4, 215.9}},
      {"210x297", Paper{297, 210}}, {"100X50.5", Paper{100, 50.5}},
      {"A6", std::nullopt},         {"", std::nullopt},
      {"0x100", std::nullopt},      {"-5x10", std::nullopt},
      {"10x", std::nullopt},        {"x10", std::nullopt},
      {"infx10", std::nullopt},     {"20000x10", std::nullopt},
      {"10x10mm", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Paper> paper = Parse_Paper(c.text);
    // This has to be an ASSERT: the lines below dereference both optionals, so a case where only
    // one holds a paper must stop here.
    ASSERT_EQ(paper.has_value(), c.paper.has_value()) << c.text;
    if (!paper) continue;
    EXPECT_DOUBLE_EQ(paper->width, c.paper->width) << c.text;
    EXPECT_DOUBLE_EQ(paper->height, c.paper->height) << c.text;
  }
}

TEST(PlotPaper, PictureFitsInsideTheMarginCentredWithItsShape) {
  struct Case {
    const char* name;
    Paper paper;
    double margin, width, height, aspect;
    PaperMap map;
  };
  const Case cases[] = {
      // 277 x 190 mm of room: the height decides, 190 / 460.
      {"vga's scene on A4",
       {297, 210},
       10,
       640,
       460,
       1.0,
       {190.0 / 460, 190.0 / 460, (297 - 640 * 190.0 / 460) / 2, 10}},
      // Pixels half as wide as high: 640 x 200 is a 320 x 200 shape.
      {"narrow pixels",
       {297, 210},
       10,
       640,
       200,
       0.5,
       {277.0 / 640, 277.0 / 320, 10, (210 - 200 * 277.0 / 320) / 2}},
      {"no margin", {100, 50}, 0, 100, 100, 1.0, {0.5, 0.5, 25, 0}},
  };
  // The smaller of the two possible scales wins. On A4 with a margin of 10, a 640 by 460 picture
  // could take 277 / 640 = 0.433 across but only 190 / 460 = 0.413 down, so 0.413 is used both
  // ways. The picture is then 264.3 mm wide, and half of the remaining 32.7 mm is the left offset,
  // about 16.3.
  for (const Case& c : cases) {
    const std::optional<PaperMap> map =
        Fit_On_Paper(c.paper, c.margin, c.width, c.height, c.aspect);
    ASSERT_TRUE(map) << c.name;
    EXPECT_NEAR(map->scaleX, c.map.scaleX, 1e-12) << c.name;
    EXPECT_NEAR(map->scaleY, c.map.scaleY, 1e-12) << c.name;
    EXPECT_NEAR(map->left, c.map.left, 1e-9) << c.name;
    EXPECT_NEAR(map->top, c.map.top, 1e-9) << c.name;
  }
  // Two margins of 105 use up the whole height of 210, and no room means no map rather than a
  // scale of zero.
  EXPECT_FALSE(Fit_On_Paper({297, 210}, 105, 640, 460, 1.0));
}

// The paper, then the map (0.4 mm to a picture unit, offset 20 and 15), then a pen 0.3 mm wide.
// The expected numbers in the SVG and HPGL tests follow from these.
PlotPage A4_Page() {
  return {{297, 210}, {0.4, 0.4, 20, 15}, 0.3};
}

TEST(PlotFiles, SvgLayerMapsPictureCoordinatesOntoThePaper) {
  PlotDrawing drawing;
  // Drawings hold paper millimetres. The SVG writer turns them back into picture units and lets
  // the layer's matrix place them on the paper again.
  drawing.visible = {{{20, 15}, {60, 15}, {60, 35.0004}}};
  drawing.hidden = {{{30, 30}, {40, 40}}};
  drawing.withHidden = true;
  const std::string svg = Plot_Svg(drawing, A4_Page());
  EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""),
            std::string::npos);
  // The matrix scales strokes as well, so the 0.3 mm pen is written as 0.3 / 0.4 = 0.75.
  EXPECT_NE(svg.find("<g id=\"visible\" inkscape:groupmode=\"layer\" inkscape:label=\"visible\" "
                     "transform=\"matrix(0.4 0 0 0.4 20 15)\" fill=\"none\" stroke=\"#000000\" "
                     "stroke-width=\"0.75\""),
            std::string::npos)
      << svg;
  // (60 - 20) / 0.4 = 100 and (35.0004 - 15) / 0.4 = 50.001: 0.001 mm kept.
  EXPECT_NE(svg.find("<path d=\"M 0,0 L 100,0 100,50.001\"/>"), std::string::npos) << svg;
  const std::size_t hidden = svg.find("inkscape:label=\"hidden\"");
  ASSERT_NE(hidden, std::string::npos);
  // The search starts at the hidden layer's label, so the dashes must come after it. They are
  // scaled too: 2.5 and 2 become 1 mm and 0.8 mm on paper.
  EXPECT_NE(svg.find("stroke-dasharray=\"2.5 2\"", hidden), std::string::npos) << svg;
}

TEST(PlotFiles, HpglIsInPlotterUnitsUpFromTheLowerLeftCorner) {
  PlotDrawing drawing;
  // A plotter unit is 1/40 mm and y is counted from the bottom edge: (10, 200) becomes 10 * 40 =
  // 400 and (210 - 200) * 40 = 400. The 0.0125 mm is half a unit and checks the rounding, which
  // gives 1.
  drawing.visible = {{{10, 200}, {20, 200}}, {{0, 0}, {0.0125, 210}}};
  EXPECT_EQ(Plot_Hpgl(drawing, A4_Page()),
            "IN;SP1;\nPU400,400;PD800,400;\nPU0,8400;PD1,0;\nPU;SP0;\n");
  drawing.withHidden = true;
  drawing.hidden = {{{10, 200}, {10, 190}}};
  const std::string hpgl = Plot_Hpgl(drawing, A4_Page());
  // Hidden lines get the second pen and a dashed line type. The pattern length after the comma is
  // left open here, while the bare LT checked next restores solid lines before the pen is put
  // away.
  EXPECT_NE(hpgl.find("SP2;LT2,"), std::string::npos) << hpgl;
  EXPECT_NE(hpgl.find("PU400,400;PD400,800;\nLT;PU;SP0;\n"), std::string::npos) << hpgl;
}

TEST(PlotFiles, FormatIsTheExtensions) {
  EXPECT_EQ(Plot_Format_Of("a/b.svg"), PlotFormat::svg);
  EXPECT_EQ(Plot_Format_Of("B.HPGL"), PlotFormat::hpgl);
  // An unknown extension gives no format, and neither does a bare "svg", which is a name without
  // an extension.
  EXPECT_FALSE(Plot_Format_Of("b.plt"));
  EXPECT_FALSE(Plot_Format_Of("svg"));
}

// The whole text or no file: never a part of one where the file should be.
TEST(PlotFiles, WholeFileOrNone) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("plot-files-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // This makes the parent as well. The folder "taken" serves as a target that cannot be replaced
  // by a file.
  fs::create_directories(dir / "taken");
  const fs::path file = dir / "lines.svg";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // write that must replace it.
  std::ofstream(file) << "old";
  ASSERT_TRUE(Write_Whole_File(file.string(), "new text"));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "new text");
  const WriteResult intoFolder = Write_Whole_File((dir / "taken").string(), "text");
  EXPECT_FALSE(intoFolder);
  EXPECT_FALSE(intoFolder.error.empty());
  EXPECT_FALSE(Write_Whole_File((dir / "none" / "x.svg").string(), "text"));
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    (void)entry;
    ++entries;
  }
  // A temporary file left by either failed write would raise the count, and so would creating the
  // absent folder "none".
  EXPECT_EQ(entries, 2) << "lines.svg and the folder, nothing half written";
  fs::remove_all(dir);
}

}  // namespace
