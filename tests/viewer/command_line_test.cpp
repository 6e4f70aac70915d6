// Both programs' command-line conventions as a user meets them: --help and
// --version answer on standard output with 0, need no other argument and
// open no display (the tests run with none: a program that tried would say
// "Graphics init error" and end with 1); a bad command line says what is
// wrong and where help is on standard error, with 2. An answer that cannot
// be written (standard output on a full device) is said on standard error,
// with 1.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/viewer/snapshot_run.h"

namespace {

struct CommandLineCase {
  const char* program;    // SOLIDS_PROGRAM or SOLIDS_SNAPSHOT
  const char* arguments;  // as typed to a shell
  int exitCode;
  bool onStandardError;  // else standard output; the other stream stays empty
  const char* firstLine;
  const char* secondLine;  // nullptr: anything
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
  *os << std::filesystem::path(c.program).filename().string() << " " << c.arguments;
}

std::string Line(const std::string& text, int number) {
  std::size_t start = 0;
  for (int i = 0; i < number && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start >= text.size()) return "";
  return text.substr(start, text.find('\n', start) - start);
}

// Each case in a folder of its own, for the program's standard error.
class CommandLine : public SnapshotTool, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, AnswersOnItsStreamWithItsCode) {
  const CommandLineCase& c = GetParam();
  const ToolRun run =
      Run_Command(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + c.program +
                      " " + c.arguments,
                  File("stderr.txt"));
  EXPECT_EQ(run.exitCode, c.exitCode) << run.printed << run.errors;
  const std::string& answer = c.onStandardError ? run.errors : run.printed;
  const std::string& other = c.onStandardError ? run.printed : run.errors;
  EXPECT_EQ(Line(answer, 0), c.firstLine) << answer;
  if (c.secondLine != nullptr) {
    EXPECT_EQ(Line(answer, 1), c.secondLine) << answer;
  }
  EXPECT_EQ(other, "");
}

#if defined(SOLIDS_PROGRAM)
INSTANTIATE_TEST_SUITE_P(
    Solids, CommandLine,
    ::testing::Values(
        CommandLineCase{SOLIDS_PROGRAM, "--help", 0, false,
                        "Usage: solids [--crease DEG] [--flat] [--watch] [FILE...]",
                        "       solids --help | --version"},
        CommandLineCase{SOLIDS_PROGRAM, "--version", 0, false, "solids " SOLIDS_PROJECT_VERSION,
                        ""},
        // The first of them answers, and files are not read.
        CommandLineCase{SOLIDS_PROGRAM, "--version --help", 0, false,
                        "solids " SOLIDS_PROJECT_VERSION, ""},
        CommandLineCase{SOLIDS_PROGRAM, "--help >/dev/full", 1, true,
                        "solids: cannot write standard output: No space left on device", ""},
        CommandLineCase{SOLIDS_PROGRAM, "--version >/dev/full", 1, true,
                        "solids: cannot write standard output: No space left on device", ""},
        CommandLineCase{SOLIDS_PROGRAM, "no-such-file.off --help --bogus", 0, false,
                        "Usage: solids [--crease DEG] [--flat] [--watch] [FILE...]", nullptr},
        CommandLineCase{SOLIDS_PROGRAM, "--bogus", 2, true, "solids: unknown option '--bogus'",
                        "Try 'solids --help' for more information."},
        CommandLineCase{SOLIDS_PROGRAM, "-h", 2, true, "solids: unknown option '-h'",
                        "Try 'solids --help' for more information."},
        CommandLineCase{SOLIDS_PROGRAM, "--bogus --help", 2, true,
                        "solids: unknown option '--bogus'", nullptr},
        // Options that act on model files have nothing to act on without one.
        CommandLineCase{SOLIDS_PROGRAM, "--flat", 2, true,
                        "solids: --flat acts on model files, and none is given",
                        "Try 'solids --help' for more information."},
        CommandLineCase{SOLIDS_PROGRAM, "--crease 30 --flat", 2, true,
                        "solids: --crease acts on model files, and none is given", nullptr},
        CommandLineCase{SOLIDS_PROGRAM, "--crease 181 cube.off", 2, true,
                        "solids: --crease needs an angle in degrees from 0 to 180, not '181'",
                        nullptr},
        CommandLineCase{SOLIDS_PROGRAM, "--crease nan cube.off", 2, true,
                        "solids: --crease needs an angle in degrees from 0 to 180, not 'nan'",
                        nullptr},
        CommandLineCase{SOLIDS_PROGRAM, "--crease", 2, true, "solids: --crease needs a value",
                        nullptr},
        // After -- every argument is a file.
        CommandLineCase{SOLIDS_PROGRAM, "-- --help", 2, true,
                        "solids: --help: cannot open: No such file or directory", ""},
        // Watching needs a file; a file that cannot be shown at start ends
        // the program as without --watch.
        CommandLineCase{SOLIDS_PROGRAM, "--watch", 2, true,
                        "solids: --watch acts on model files, and none is given",
                        "Try 'solids --help' for more information."},
        CommandLineCase{SOLIDS_PROGRAM, "--watch no-such-file.off", 2, true,
                        "solids: no-such-file.off: cannot open: No such file or directory", ""}),
    [](const auto& info) { return std::to_string(info.index); });
#endif

INSTANTIATE_TEST_SUITE_P(
    Snapshot, CommandLine,
    ::testing::Values(
        CommandLineCase{SOLIDS_SNAPSHOT, "--help", 0, false,
                        "Usage: solids-snapshot [OPTION]... --out FILE.png",
                        "       solids-snapshot --help | --version"},
        CommandLineCase{SOLIDS_SNAPSHOT, "--version", 0, false,
                        "solids-snapshot " SOLIDS_PROJECT_VERSION, ""},
        CommandLineCase{SOLIDS_SNAPSHOT, "--help >/dev/full", 1, true,
                        "solids-snapshot: cannot write standard output: No space left on device",
                        ""},
        CommandLineCase{SOLIDS_SNAPSHOT, "--version >/dev/full", 1, true,
                        "solids-snapshot: cannot write standard output: No space left on device",
                        ""},
        // No --out needed, and the options before it are not carried out.
        CommandLineCase{SOLIDS_SNAPSHOT, "--keys q --calls /nonexistent/calls --help", 0, false,
                        "Usage: solids-snapshot [OPTION]... --out FILE.png", nullptr},
        CommandLineCase{SOLIDS_SNAPSHOT, "--frames 3 --out x.png", 2, true,
                        "solids-snapshot: unknown option '--frames'",
                        "Try 'solids-snapshot --help' for more information."},
        CommandLineCase{SOLIDS_SNAPSHOT, "", 2, true, "solids-snapshot: --out FILE.png is required",
                        "Try 'solids-snapshot --help' for more information."},
        CommandLineCase{SOLIDS_SNAPSHOT, "--flat --out x.png", 2, true,
                        "solids-snapshot: --flat acts on model files, and none is given",
                        "Try 'solids-snapshot --help' for more information."},
        CommandLineCase{SOLIDS_SNAPSHOT, "--crease -1 --model cube.off --out x.png", 2, true,
                        "solids-snapshot: --crease needs an angle in degrees from 0 to 180, "
                        "not '-1'",
                        nullptr},
        CommandLineCase{SOLIDS_SNAPSHOT, "--flat --flat --model cube.off --out x.png", 2, true,
                        "solids-snapshot: --flat given twice", nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

// The options a help text lists, one a line: "  --name ...".
std::set<std::string> Help_Options(const std::string& help) {
  std::set<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  --")) options.insert(line.substr(2, line.find(' ', 2) - 2));
  }
  return options;
}

// The options a manual page describes, one an item: ".It Fl -name ...".
std::set<std::string> Manual_Options(const std::filesystem::path& page) {
  std::set<std::string> options;
  std::ifstream in(page);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".It Fl -")) {
      options.insert("-" + line.substr(7, line.find(' ', 7) - 7));
    }
  }
  return options;
}

struct HelpCase {
  const char* program;
  const char* manualPage;  // in share/
  std::set<std::string> options;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << c.manualPage;
}

class Help : public SnapshotTool, public ::testing::WithParamInterface<HelpCase> {};

// --help and the manual page list the same options, and those are every one
// the program takes.
TEST_P(Help, ListsEveryOptionAsTheManualPageDoes) {
  const HelpCase& c = GetParam();
  const ToolRun run = Run_Command(std::string(c.program) + " --help", File("stderr.txt"));
  EXPECT_EQ(Help_Options(run.printed), c.options);
  EXPECT_EQ(Manual_Options(std::filesystem::path(SOLIDS_SHARE) / c.manualPage), c.options);
}

#if defined(SOLIDS_PROGRAM)
INSTANTIATE_TEST_SUITE_P(Solids, Help,
                         ::testing::Values(HelpCase{
                             SOLIDS_PROGRAM,
                             "solids.1",
                             {"--", "--crease", "--flat", "--help", "--version", "--watch"}}));
#endif
INSTANTIATE_TEST_SUITE_P(Snapshot, Help,
                         ::testing::Values(HelpCase{
                             SOLIDS_SNAPSHOT,
                             "solids-snapshot.1",
                             {"--adapter", "--keys",       "--page",  "--calls",        "--svg",
                              "--crop",    "--scale",      "--model", "--crease",       "--flat",
                              "--trace",   "--paint-anim", "--every", "--paint-step",   "--lines",
                              "--paper",   "--margin",     "--pen",   "--hidden-lines", "--out",
                              "--help",    "--version"}}));

}  // namespace
