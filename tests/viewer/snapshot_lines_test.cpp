// solids-snapshot --lines: the scene's lines as a plotter's file, beside the
// other pictures and changing none of them.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/viewer/snapshot_run.h"

namespace {

namespace fs = std::filesystem;

// Checks the tool's line output by reducing both formats to the same form, lists of points in
// millimetres with y downwards, and comparing them point by point. Numbers pulls coordinates out
// of the text, Pairs joins them into points, and Svg_Paths and Hpgl_Paths cut out each path and
// apply its format's scale and origin. The tests run the tool through the SnapshotTool fixture and
// read its files back as plain bytes; a file that cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The points of every path, in millimetres from the paper's top-left corner:
// from the SVG's <path d="M x,y L x,y ..."> through its layer's transform,
// from HPGL's PU/PD in 0.025 mm with y up.
using Paths = std::vector<std::vector<std::pair<double, double>>>;

// The numbers of text, whatever stands between them.
std::vector<double> Numbers(std::string_view text) {
  std::vector<double> numbers;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    double value = 0;
    // from_chars accepts a minus sign but no leading blank, comma or letter, so a failure steps
    // over one character and a success jumps past the number: "M 1.5,2 L 3,4" gives 1.5, 2, 3, 4.
    const auto [stop, error] = std::from_chars(p, end, value);
    if (error == std::errc()) {
      numbers.push_back(value);
      p = stop;
    } else {
      ++p;
    }
  }
  return numbers;
}

std::vector<std::pair<double, double>> Pairs(const std::vector<double>& numbers) {
  std::vector<std::pair<double, double>> pairs;
  // Testing i + 1 drops an odd last number and also holds for an empty list, where size() - 1
  // would wrap round.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    pairs.emplace_back(numbers[i], numbers[i + 1]);
  return pairs;
}

Paths Svg_Paths(const std::string& svg) {
  const std::size_t m = svg.find("matrix(");
  // The 7 skips "matrix(" itself. Of the six numbers only the scales (0 and 3) and the offsets (4
  // and 5) are applied below.
  const std::vector<double> matrix = Numbers(svg.substr(m + 7, svg.find(')', m) - m - 7));
  EXPECT_EQ(matrix.size(), 6U);
  Paths paths;
  // Without a hidden layer this is npos, the largest value, so the loop takes every path.
  const std::size_t hidden = svg.find("id=\"hidden\"");
  for (std::size_t at = svg.find("<path d=\""); at != std::string::npos && at < hidden;
       at = svg.find("<path d=\"", at + 1)) {
    const std::size_t end = svg.find('"', at + 9);
    std::vector<std::pair<double, double>> path = Pairs(Numbers(svg.substr(at + 9, end - at - 9)));
    for (auto& [x, y] : path) {
      x = matrix[0] * x + matrix[4];
      y = matrix[3] * y + matrix[5];
    }
    paths.push_back(path);
  }
  return paths;
}

Paths Hpgl_Paths(const std::string& hpgl, double paperHeight) {
  Paths paths;
  for (std::size_t at = hpgl.find("PU"); at != std::string::npos; at = hpgl.find("PU", at + 1)) {
    if (hpgl[at + 2] == ';') break;  // the last pen lift
    // The path ends at the first semicolon after PD. In "PU10,20;PD30,40,50,60;" Numbers skips the
    // ";PD" in the middle, so the pen-up point becomes the first of three.
    const std::size_t end = hpgl.find(';', hpgl.find("PD", at));
    std::vector<std::pair<double, double>> path = Pairs(Numbers(hpgl.substr(at + 2, end - at - 2)));
    for (auto& [x, y] : path) {
      x *= 0.025;
      // On a sheet 297 mm high, y = 4000 units is 100 mm from the bottom and so 197 mm from the
      // top.
      y = paperHeight - y * 0.025;
    }
    paths.push_back(path);
  }
  return paths;
}

TEST_F(SnapshotTool, LinesFilesHoldTheSamePathsAndChangeNothingElse) {
  const std::string keys = "--keys \"3 r <Up> h\"";
  // The "a" files are the baseline, made without --lines; the next run differs only in the line
  // options.
  const ToolRun plain = Run(keys + " --calls " + File("a.txt").string() + " --svg " +
                            File("a.svg").string() + " --out " + File("a.png").string());
  ASSERT_EQ(plain.exitCode, 0) << plain.errors;
  const ToolRun svg = Run(keys + " --calls " + File("b.txt").string() + " --svg " +
                          File("b.svg").string() + " --out " + File("b.png").string() +
                          " --lines " + File("lines.svg").string() + " --paper A3");
  ASSERT_EQ(svg.exitCode, 0) << svg.errors;
  for (const char* name : {"txt", "svg", "png"}) {
    EXPECT_EQ(Read(File((std::string("a.") + name).c_str())),
              Read(File((std::string("b.") + name).c_str())))
        << name;
  }
  const ToolRun hpgl = Run(keys + " --out " + File("c.png").string() + " --lines " +
                           File("lines.hpgl").string() + " --paper A3");
  ASSERT_EQ(hpgl.exitCode, 0) << hpgl.errors;
  const std::string svgText = Read(File("lines.svg"));
  const std::string hpglText = Read(File("lines.hpgl"));
  EXPECT_NE(svgText.find("width=\"420mm\" height=\"297mm\""), std::string::npos);
  EXPECT_NE(svgText.find("inkscape:groupmode=\"layer\" inkscape:label=\"visible\""),
            std::string::npos);
  EXPECT_EQ(hpglText.rfind("IN;SP1;", 0), 0U);
  EXPECT_NE(hpglText.find("PU;SP0;\n"), std::string::npos);
  const Paths fromSvg = Svg_Paths(svgText);
  const Paths fromHpgl = Hpgl_Paths(hpglText, 297);
  // Two empty lists would compare equal, so this makes sure that paths were really found.
  ASSERT_GT(fromSvg.size(), 10U);
  ASSERT_EQ(fromSvg.size(), fromHpgl.size());
  for (std::size_t i = 0; i < fromSvg.size(); ++i) {
    ASSERT_EQ(fromSvg[i].size(), fromHpgl[i].size()) << "path " << i;
    for (std::size_t k = 0; k < fromSvg[i].size(); ++k) {
      // HPGL's unit is 0.025 mm: within half of it.
      EXPECT_NEAR(fromSvg[i][k].first, fromHpgl[i][k].first, 0.0126);
      EXPECT_NEAR(fromSvg[i][k].second, fromHpgl[i][k].second, 0.0126);
    }
  }
}

TEST_F(SnapshotTool, HiddenLinesAreALayerOfTheirOwnDashed) {
  const ToolRun run = Run("--keys \"\" --out " + File("a.png").string() + " --lines " +
                          File("l.svg").string() + " --hidden-lines --pen 0.5 --margin 20");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string svg = Read(File("l.svg"));
  const std::size_t hidden = svg.find("inkscape:label=\"hidden\"");
  ASSERT_NE(hidden, std::string::npos);
  // Searching from the layer's label onwards keeps the visible layer's paths from satisfying these
  // checks.
  EXPECT_NE(svg.find("stroke-dasharray", hidden), std::string::npos);
  EXPECT_NE(svg.find("<path", hidden), std::string::npos);
}

// A file that cannot be written: the file and the reason, exit code 1, and
// no file left behind, not even a part of one.
TEST_F(SnapshotTool, LinesThatCannotBeWrittenLeaveNoFile) {
  // A folder holding the target's name makes the write fail although its parent exists; the other
  // target has no parent.
  fs::create_directories(File("taken.svg"));
  const std::string nowhere = (dir_ / "no-such-directory" / "l.svg").string();
  for (const std::string& target : {nowhere, File("taken.svg").string()}) {
    const ToolRun run = Run("--out " + File("a.png").string() + " --lines " + target);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot write " + target + ": "), std::string::npos) << run.errors;
  }
  EXPECT_TRUE(fs::is_directory(File("taken.svg")));
  int files = 0;
  // The iterator does not descend into folders, and both runs write the same a.png.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    (void)entry;
    ++files;
  }
  // a.png, stderr.txt and the folder taken.svg: no half-written file.
  EXPECT_EQ(files, 3);
}

}  // namespace
