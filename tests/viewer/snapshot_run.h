// solids-snapshot run as a user runs it, in a folder of the test's own.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

struct ToolRun {
  int exitCode = -1;
  std::string printed;  // standard output
  std::string errors;   // standard error
};

// Runs a shell command, its standard error into the file errors.
inline ToolRun Run_Command(const std::string& command, const std::filesystem::path& errors) {
  ToolRun run;
  FILE* pipe = popen((command + " 2>" + errors.string()).c_str(), "r");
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

class SnapshotTool : public ::testing::Test {
 protected:
  using Path = std::filesystem::path;

  void SetUp() override {
    // The suite, the case and the process: CTest runs cases side by side, and
    // builds of other configurations may run the same cases at the same time.
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info.test_suite_name()) + "." + info.name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ =
        Path(::testing::TempDir()) / ("solids-snapshot-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Path File(const char* name) const { return dir_ / name; }

  // Runs the tool with the arguments, given as they would be typed to a shell.
  ToolRun Run(const std::string& arguments) const {
    return Run_Command(std::string(SOLIDS_SNAPSHOT) + " " + arguments, dir_ / "stderr.txt");
  }

  // Width and height from a PNG's header, or (0, 0) when it is no PNG.
  static std::pair<int, int> Png_Size(const Path& path) {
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

  Path dir_;
};
