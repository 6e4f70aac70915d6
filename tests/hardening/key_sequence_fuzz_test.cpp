// The whole program under long random key sequences: the real start-up and key
// loop on the in-memory display, every invariant checked before every key, the
// arithmetic traps on. Seeds are fixed, so every run reads the same keys.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "tests/hardening/random_keys.h"
#include "tests/hardening/session.h"

namespace {

struct FuzzRun {
  const char* adapter;
  std::uint64_t seed;
  int commands;  // random commands before the closing "q"

  friend void PrintTo(const FuzzRun& run, std::ostream* out) {
    *out << run.adapter << " seed " << run.seed << ", " << run.commands << " commands";
  }
};

std::vector<FuzzRun> Fuzz_Runs() {
  std::vector<FuzzRun> runs;
  // Each adapter its own seeds: one- and two-page runs meet different keys.
  std::uint64_t seed = 1;
  for (const char* adapter : {"vga", "ega", "cga", "herc"}) {
    for (int k = 0; k < 3; ++k)
      runs.push_back({adapter, seed++, 600});
  }
  return runs;
}

// The figures of all runs, and the peak resident memory of the process.
class FuzzFiguresReport : public testing::Environment {
 public:
  void TearDown() override {
    const SessionFigures& t = Process_Totals();
    if (t.keys == 0) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "all checked sessions: " << t.keys << " keys, " << t.iterations
              << " iterations checked, " << t.hiddenViews << " \"H\" views, " << t.facesPainted
              << " faces painted, " << t.splits << " splits, " << t.moves << " moves, "
              << t.forcedPaints << " forced paints, " << t.clearChecks
              << " pictures after \"C\" and " << t.viewpointChecks
              << " around \"V\" compared; peak memory " << usage.ru_maxrss / 1024 << " MiB\n";
  }
};

const testing::Environment* const report =
    testing::AddGlobalTestEnvironment(new FuzzFiguresReport);  // NOLINT: gtest takes ownership

class KeySequenceFuzz : public testing::TestWithParam<FuzzRun> {};

TEST_P(KeySequenceFuzz, EveryInvariantHoldsAfterEveryKey) {
  const FuzzRun& run = GetParam();
  const std::string keys = Random_Session_Keys(run.seed, run.commands);
  const SessionResult result = Run_Checked_Session(Reference_Pictures(run.adapter), keys);
  ASSERT_EQ(result.end, SessionEnd::Quit)
      << Name_Of(result.end) << " (exit code " << result.exitCode << ") " << result.failure
      << "\nadapter " << run.adapter << ", seed " << run.seed
      << "; the keys up to there: " << Key_Literal(keys.substr(0, result.figures.keys));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.displayOpen) << "Quit did not close graphics";
  EXPECT_EQ(result.figures.keys, keys.size()) << "the program stopped reading before the \"q\"";
  std::cout << run.adapter << " seed " << run.seed << ": " << result.figures.keys << " keys, "
            << result.figures.hiddenViews << " \"H\" views, " << result.figures.facesPainted
            << " faces painted, " << result.figures.splits << " splits\n";
}

INSTANTIATE_TEST_SUITE_P(Adapters, KeySequenceFuzz, testing::ValuesIn(Fuzz_Runs()),
                         [](const testing::TestParamInfo<FuzzRun>& info) {
                           return std::string(info.param.adapter) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

// The checks compare real pixels: against a wrong reference they fail.
TEST(KeySequenceChecks, FailAgainstAWrongPicture) {
  ReferencePictures swapped = Reference_Pictures("vga");
  std::swap(swapped.freshRedraw[0], swapped.freshRedraw[1]);
  const SessionResult afterClear = Run_Checked_Session(swapped, "cq");
  EXPECT_EQ(afterClear.end, SessionEnd::CheckFailed);
  EXPECT_NE(afterClear.failure.find("after \"C\""), std::string::npos) << afterClear.failure;

  ReferencePictures wrongStrip = Reference_Pictures("vga");
  wrongStrip.strips[0][0] = wrongStrip.strips[0][3];
  const SessionResult atStart = Run_Checked_Session(wrongStrip, "q");
  EXPECT_EQ(atStart.end, SessionEnd::CheckFailed);
  EXPECT_NE(atStart.failure.find("status strip"), std::string::npos) << atStart.failure;
}

}  // namespace
