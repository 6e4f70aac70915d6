// The arithmetic traps are on while the fuzzer runs the loop, so that "no
// arithmetic fault" means something: a fault made deliberately inside the
// loop (in the key read, between two commands) ends the process with the
// runtime error line and its number as exit code.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/hardening/session.h"

namespace {

struct Fault {
  const char* name;
  double (*make)();
  int code;  // runtime error number and exit code
};

double Divide_By_Zero() {
  volatile double zero = 0.0;
  return 1.0 / zero;
}

double Overflow() {
  volatile double big = 1e308;
  return big * big;
}

double Invalid_Operation() {
  volatile double zero = 0.0;
  return zero / zero;
}

const Fault faults[] = {
    {"division by zero", Divide_By_Zero, 200},
    {"overflow", Overflow, 205},
    {"invalid operation", Invalid_Operation, 207},
};

// The runtime error line goes to standard output; the death test reads the
// child's standard error, so the child writes both to one place.
void Fault_In_The_Loop(const Fault& fault) {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  const std::string keys = std::string("3r") + '\0' + static_cast<char>(72) + "hxq";
  Run_Checked_Session(Reference_Pictures("vga"), keys, [&fault](std::uint64_t key) {
    if (key == 4) {
      volatile double result = fault.make();
      (void)result;
    }
  });
  std::_Exit(0);  // not reached when the trap is on
}

TEST(FpTrapsDeathTest, AFaultInsideTheLoopEndsWithItsRuntimeError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const std::string line = "Runtime error " + std::to_string(fault.code);
    EXPECT_EXIT(Fault_In_The_Loop(fault), testing::ExitedWithCode(fault.code), line);
  }
}

// Without the fault the same keys run to the end: the exit above is the trap's.
TEST(FpTraps, TheSameKeysWithoutAFaultQuitNormally) {
  const std::string keys = std::string("3r") + '\0' + static_cast<char>(72) + "hxq";
  const SessionResult result = Run_Checked_Session(Reference_Pictures("vga"), keys);
  EXPECT_EQ(result.end, SessionEnd::Quit) << result.failure;
  EXPECT_EQ(result.figures.hiddenViews, 1U);
}

}  // namespace
