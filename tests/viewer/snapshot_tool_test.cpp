// solids-snapshot as a user runs it: arguments, exit codes, what it prints
// and the files it writes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string printed;  // standard output
  std::string errors;   // standard error
};

class SnapshotTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::path(::testing::TempDir()) / ("solids-snapshot-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const char* name) const { return dir_ / name; }

  // Runs the tool with the arguments, given as they would be typed to a shell.
  ToolRun Run(const std::string& arguments) const {
    const fs::path errors = dir_ / "stderr.txt";
    const std::string command =
        std::string(SOLIDS_SNAPSHOT) + " " + arguments + " 2>" + errors.string();
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      run.printed.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
  }

  // Width and height from a PNG's header, or (0, 0) when it is no PNG.
  static std::pair<int, int> Png_Size(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature.begin(), signature.end(), head.begin())) return {0, 0};
    const auto word = [&](std::size_t at) {
      return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {word(16), word(20)};
  }

  fs::path dir_;
};

TEST_F(SnapshotTool, StartPictureWhenTheScriptIsUsedUp) {
  const fs::path out = File("start.png");
  const ToolRun run = Run("--out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.printed, "");
  EXPECT_EQ(Png_Size(out), (std::pair{640, 480}));
}

TEST_F(SnapshotTool, PictureOfTheAdapterChosen) {
  const fs::path out = File("cga.png");
  const ToolRun run =
      Run("--adapter cga --keys \"3 <Up>*2 h\" --page active --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Png_Size(out), (std::pair{640, 200}));
}

TEST_F(SnapshotTool, PictureAndCodeZeroWhenTheProgramQuits) {
  const fs::path out = File("quit.png");
  const ToolRun run = Run("--keys \"3 <Right> q\" --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Png_Size(out), (std::pair{640, 480}));
}

TEST_F(SnapshotTool, NoDisplayPrintsTheLineEndsWithOneAndWritesNoPicture) {
  const fs::path out = File("none.png");
  const ToolRun run = Run("--adapter none --out " + out.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.printed, "Graphics init error: Graphics hardware not detected\n");
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(SnapshotTool, CallsFileRecordsTheKeysRead) {
  const fs::path out = File("calls.png");
  const fs::path calls = File("calls.txt");
  const ToolRun run = Run("--keys \"3 <F1>\" --calls " + calls.string() + " --out " + out.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::ifstream in(calls);
  std::string line;
  std::vector<std::string> reads;
  while (std::getline(in, line)) {
    if (line.rfind("ReadKey -> ", 0) == 0) reads.push_back(line);
  }
  EXPECT_EQ(reads, (std::vector<std::string>{"ReadKey -> 51", "ReadKey -> 0", "ReadKey -> 59"}));
}

struct BadArguments {
  const char* arguments;
  const char* complaint;  // part of the message on standard error
};

const BadArguments badArguments[] = {
    {"--keys \"3 <Bogus>\" --out OUT", "'<Bogus>'"},
    {"--keys \"x*0\" --out OUT", "'x*0'"},
    {"--adapter mda --out OUT", "mda"},
    {"--page hidden --out OUT", "hidden"},
    {"--out", "--out"},
    {"--keys 3", "--out"},
    {"--frames 3 --out OUT", "--frames"},
    {"--out OUT --out OUT", "twice"},
    {"OUT", "unknown argument"},
};

void PrintTo(const BadArguments& c, std::ostream* os) {
  *os << c.arguments;
}

class SnapshotToolArguments : public SnapshotTool,
                              public ::testing::WithParamInterface<BadArguments> {};

TEST_P(SnapshotToolArguments, BadOnesEndWithCodeTwoAndNoPicture) {
  const fs::path out = File("bad.png");
  std::string arguments = GetParam().arguments;
  for (std::size_t at = arguments.find("OUT"); at != std::string::npos;
       at = arguments.find("OUT", at + out.string().size()))
    arguments.replace(at, 3, out.string());
  const ToolRun run = Run(arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.printed, "");
  EXPECT_NE(run.errors.find(GetParam().complaint), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Tools, SnapshotToolArguments, ::testing::ValuesIn(badArguments));

}  // namespace
