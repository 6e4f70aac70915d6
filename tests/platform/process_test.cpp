// Ending the program, fatal arithmetic faults, and safe conversions.
#include "platform/process.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text_screen.h"

namespace {

TEST(Halt, ThrowsTheExitCodeForMainToReturn) {
  try {
    Halt(3);
    FAIL() << "Halt returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 3);
  }
}

// Faults made at run time, so the compiler cannot fold them away.
volatile double zero = 0.0;
volatile double huge = 1e308;

struct FaultCase {
  const char* name;
  double (*fault)();
  int code;
};

class ArithmeticFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ArithmeticFaults, EndTheProgramWithTheirRuntimeErrorLineAndCode) {
  const FaultCase& c = GetParam();
  // The line goes to standard output; the check reads standard error.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        Enable_Fp_Traps();
        const volatile double result = c.fault();
        (void)result;
      },
      testing::ExitedWithCode(c.code), "^Runtime error " + std::to_string(c.code) + "\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Process, ArithmeticFaults,
    testing::Values(FaultCase{"DivisionByZero", [] { return 1.0 / zero; }, 200},
                    FaultCase{"Overflow", [] { return huge * 10.0; }, 205},
                    FaultCase{"InvalidOperation", [] { return zero / zero; }, 207}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

class Traps : public testing::Test {
 protected:
  void SetUp() override { Enable_Fp_Traps(); }
  void TearDown() override { Disable_Fp_Traps(); }
};

TEST_F(Traps, ForeignCodeRunsMaskedAndTheTrapsReturnAfterIt) {
  {
    const FpTrapsMasked masked;
    const volatile double infinity = 1.0 / zero;
    EXPECT_TRUE(std::isinf(infinity));
    EXPECT_EQ(fegetexcept(), 0);
  }
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO), 0) << "the masked fault leaves no flag behind";
}

struct ClampCase {
  double value;
  int expected;
};

// With the traps on: no conversion may fault, whatever the double.
class ClampToInt : public Traps, public testing::WithParamInterface<ClampCase> {};

TEST_P(ClampToInt, TruncatesTowardZeroWithinTheIntRangeAndNeverFaults) {
  EXPECT_EQ(Clamp_To_Int(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Process, ClampToInt,
    testing::Values(ClampCase{0.0, 0}, ClampCase{2.9, 2}, ClampCase{-2.9, -2}, ClampCase{-0.5, 0},
                    ClampCase{319.99999, 319}, ClampCase{2147483646.7, 2147483646},
                    ClampCase{2147483647.5, INT_MAX}, ClampCase{-2147483648.9, INT_MIN},
                    ClampCase{1e300, INT_MAX}, ClampCase{-1e300, INT_MIN},
                    ClampCase{std::numeric_limits<double>::infinity(), INT_MAX},
                    ClampCase{-std::numeric_limits<double>::infinity(), INT_MIN},
                    // NaN has no place on the screen: the origin.
                    ClampCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(TextScreen, LinesGoToStandardOutputAndClearingSkipsAFile) {
  testing::internal::CaptureStdout();
  ClrScr();  // captured output is a file, not a terminal: no escape codes
  WriteLine("Graphics init error: Graphics hardware not detected");
  WriteLine("");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Graphics init error: Graphics hardware not detected\n\n");
}

}  // namespace
