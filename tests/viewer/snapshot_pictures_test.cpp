// The snapshot tool's other pictures of one run: the page as SVG. Each is
// made beside the PNG and leaves it and the call record as they were.
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pictures.h"
#include "tests/viewer/snapshot_run.h"

namespace {

std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a shell command prints; nullopt when it fails.
std::optional<std::string> Output_Of(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string printed;
  std::array<char, 4096> buffer{};
  for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    printed.append(buffer.data(), n);
  if (pclose(pipe) != 0) return std::nullopt;
  return printed;
}

// Parsed by Python's XML parser: the root's tag and the attributes a renderer
// needs, then the first shape's (the background).
constexpr const char* describeSvg =
    "python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
    "s = [e for e in r if not e.tag.endswith('defs')][0]; "
    "print(r.tag, r.get('viewBox'), r.get('width'), r.get('height'), r.get('shape-rendering')); "
    "print(s.tag, s.get('width'), s.get('height'), s.get('fill'))\" ";

struct SvgCase {
  const char* name;
  const char* adapter;
  const char* keys;
  const char* size;  // "W H"
};

const SvgCase svgCases[] = {
    {"StartPicture", "vga", "", "640 480"},
    {"HiddenView", "vga", "h", "640 480"},
    {"HiddenViewAfterMovesOnEga", "ega", "3 r <Up>*2 h", "640 350"},
    {"HiddenViewOnCga", "cga", "2 <Left> h", "640 200"},
    {"WireFrameAfterTheHiddenView", "herc", "3 r <Up> h x", "720 348"},
};

class SnapshotSvg : public SnapshotTool, public testing::WithParamInterface<SvgCase> {};

TEST_P(SnapshotSvg, IsWellFormedAndDrawsThePngsPixels) {
  const SvgCase& c = GetParam();
  const Path png = File("page.png");
  const Path svg = File("page.svg");
  const ToolRun run = Run(std::string("--adapter ") + c.adapter + " --keys \"" + c.keys +
                          "\" --svg " + svg.string() + " --out " + png.string());
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::optional<std::string> described = Output_Of(describeSvg + svg.string());
  ASSERT_TRUE(described.has_value()) << "the SVG does not parse";
  const std::string size = c.size;
  const std::string width = size.substr(0, size.find(' '));
  const std::string height = size.substr(size.find(' ') + 1);
  EXPECT_EQ(*described, "{http://www.w3.org/2000/svg}svg 0 0 " + size + " " + size +
                            " crispEdges\n{http://www.w3.org/2000/svg}rect " + size + " #000000\n");

  if (!Can_Rasterise_Svg()) GTEST_SKIP() << "rsvg-convert is not installed (tools/setup --tests)";
  const std::optional<RgbPicture> raster = Read_Png_Rgb(png.string());
  const std::optional<RgbPicture> vector =
      Rasterise_Svg(svg.string(), std::stoi(width), std::stoi(height));
  ASSERT_TRUE(raster && vector);
  ASSERT_EQ(raster->pixels.size(), vector->pixels.size());
  long unlike = 0;
  for (std::size_t i = 0; i < raster->pixels.size(); ++i) {
    const Rgb& a = raster->pixels[i];
    const Rgb& b = vector->pixels[i];
    unlike += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
  }
  EXPECT_LE(unlike * 100, static_cast<long>(raster->pixels.size()))
      << unlike << " of " << raster->pixels.size() << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Tools, SnapshotSvg, testing::ValuesIn(svgCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotTool, AnSvgLeavesThePictureAndTheCallRecordAsTheyWere) {
  const std::string keys = "--keys \"3 r <Up> h\"";
  ASSERT_EQ(
      Run(keys + " --calls " + File("plain.txt").string() + " --out " + File("plain.png").string())
          .exitCode,
      0);
  ASSERT_EQ(Run(keys + " --calls " + File("with.txt").string() + " --svg " +
                File("with.svg").string() + " --out " + File("with.png").string())
                .exitCode,
            0);
  EXPECT_EQ(Read_File(File("plain.txt")), Read_File(File("with.txt")));
  EXPECT_EQ(Read_File(File("plain.png")), Read_File(File("with.png")));
}

TEST_F(SnapshotTool, AnSvgThatCannotBeWrittenEndsWithCodeOne) {
  const std::string nowhere = (dir_ / "no-such-directory" / "page.svg").string();
  const ToolRun run = Run("--svg " + nowhere + " --out " + File("page.png").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("cannot write " + nowhere), std::string::npos) << run.errors;
  EXPECT_EQ(Run("--svg \"\" --out " + File("page.png").string()).exitCode, 2);
}

}  // namespace
