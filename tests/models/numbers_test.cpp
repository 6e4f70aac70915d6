// The numbers of the text formats: the decimal form, the range, and the
// bits of binary reals, each refused before any arithmetic sees it.
#include "models/numbers.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/hardening/fp_traps_on.h"

namespace {

// value is compared only where status is ok; in the refused rows its 0 is a filler.
struct RealCase {
  const char* token;
  NumberStatus status;
  double value;  // when ok
};

// The quotes make the empty token visible in a failure message.
void PrintTo(const RealCase& c, std::ostream* out) {
  *out << '"' << c.token << '"';
}

class RealTest : public testing::TestWithParam<RealCase> {};

TEST_P(RealTest, ParsesTheWholeTokenInRange) {
  const RealCase& c = GetParam();
  // No row expects this number, so a parser that reports ok without storing a value is caught.
  double value = -12345;
  // Holds to the end of the body, so the parsing itself must get by without an operation that
  // traps, even for tokens such as 1e400 or nan.
  const FpTrapsOn traps;
  EXPECT_EQ(Parse_Real(c.token, value), c.status);
  if (c.status == NumberStatus::ok) {
    EXPECT_EQ(value, c.value);
    // 0 and -0.0 compare equal, so the sign is checked on its own: -1e-400 is too small to keep
    // but must still come back as -0.0.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

// A magnitude may go up to 1e38 itself, and 1.0000001e38 is already refused; 1e-38 is kept while
// 9.99e-39 becomes 0. The value decides and not the exponent alone: 0e999999999999 is 0, and a 1
// in the 51st decimal place times 1e51 is 1. Words for NaN and infinity are notFinite in any case
// of letters and with a sign. A decimal comma, a hexadecimal prefix, an exponent without digits, a
// second sign or trailing letters make the token no number at all.
INSTANTIATE_TEST_SUITE_P(
    Tokens, RealTest,
    testing::Values(
        RealCase{"0", NumberStatus::ok, 0}, RealCase{"-2.5", NumberStatus::ok, -2.5},
        RealCase{"+1.25", NumberStatus::ok, 1.25}, RealCase{"1.", NumberStatus::ok, 1},
        RealCase{".5", NumberStatus::ok, 0.5}, RealCase{"3E2", NumberStatus::ok, 300},
        RealCase{"0.1", NumberStatus::ok, 0.1}, RealCase{"1e38", NumberStatus::ok, 1e38},
        RealCase{"-1e-38", NumberStatus::ok, -1e-38},
        RealCase{"0e999999999999", NumberStatus::ok, 0},
        RealCase{"0.000000000000000000000000000000000000000000000000001e51", NumberStatus::ok, 1},
        RealCase{"1.0000001e38", NumberStatus::outOfRange, 0},
        // Below the range a magnitude is 0, however far below.
        RealCase{"9.99e-39", NumberStatus::ok, 0}, RealCase{"1e-40", NumberStatus::ok, 0},
        RealCase{"-1e-400", NumberStatus::ok, -0.0},
        RealCase{"0.000000000000000000000000000000000000000001", NumberStatus::ok, 0},
        RealCase{"1e-99999999999999999999", NumberStatus::ok, 0},
        RealCase{"1e400", NumberStatus::outOfRange, 0},
        RealCase{"1e99999999999999999999", NumberStatus::outOfRange, 0},
        RealCase{"nan", NumberStatus::notFinite, 0}, RealCase{"-NaN", NumberStatus::notFinite, 0},
        RealCase{"nan(0x1)", NumberStatus::notFinite, 0},
        RealCase{"inf", NumberStatus::notFinite, 0},
        RealCase{"+Infinity", NumberStatus::notFinite, 0}, RealCase{"", NumberStatus::notNumber, 0},
        RealCase{"-", NumberStatus::notNumber, 0}, RealCase{".", NumberStatus::notNumber, 0},
        RealCase{"e5", NumberStatus::notNumber, 0}, RealCase{"1e", NumberStatus::notNumber, 0},
        RealCase{"1e+", NumberStatus::notNumber, 0}, RealCase{"--1", NumberStatus::notNumber, 0},
        RealCase{"+-1", NumberStatus::notNumber, 0}, RealCase{"0x10", NumberStatus::notNumber, 0},
        RealCase{"1,5", NumberStatus::notNumber, 0}, RealCase{"1.#INF", NumberStatus::notNumber, 0},
        RealCase{"12abc", NumberStatus::notNumber, 0}));

struct IntegerCase {
  const char* token;
  NumberStatus status;
  std::int64_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.token << '"';
}

class IntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTest, ParsesTheWholeToken) {
  const IntegerCase& c = GetParam();
  // As above, a number that no row expects shows whether the parser stored one.
  std::int64_t value = -12345;
  EXPECT_EQ(Parse_Integer(c.token, value), c.status);
  if (c.status == NumberStatus::ok) {
    EXPECT_EQ(value, c.value);
  }
}

// 9223372036854775807 is 2^63 - 1, the largest 64-bit value, and one more is outOfRange. 1.0 and
// 3/4 are refused outright and not read as 1 and 3, because the whole token has to be an integer.
INSTANTIATE_TEST_SUITE_P(
    Tokens, IntegerTest,
    testing::Values(IntegerCase{"0", NumberStatus::ok, 0}, IntegerCase{"+7", NumberStatus::ok, 7},
                    IntegerCase{"-12", NumberStatus::ok, -12},
                    IntegerCase{"9223372036854775807", NumberStatus::ok, INT64_MAX},
                    IntegerCase{"9223372036854775808", NumberStatus::outOfRange, 0},
                    IntegerCase{"", NumberStatus::notNumber, 0},
                    IntegerCase{"+", NumberStatus::notNumber, 0},
                    IntegerCase{"+-1", NumberStatus::notNumber, 0},
                    IntegerCase{"1.0", NumberStatus::notNumber, 0},
                    IntegerCase{"3/4", NumberStatus::notNumber, 0}));

// Infinities and NaNs (quiet or signalling) are never converted: a
// signalling NaN's conversion alone would trip the invalid-operation trap.
TEST(BinaryRealTest, BitsOutsideTheRangeAreRefusedUnconverted) {
  const FpTrapsOn traps;
  double value = 0;
  EXPECT_EQ(Check_Float_Bits(0x3f800000U, value), NumberStatus::ok);
  EXPECT_EQ(value, 1.0);
  // A float whose eight exponent bits are all ones is infinite when the fraction is 0 and a NaN
  // otherwise, the fraction's top bit telling quiet from signalling. All this can be seen in the
  // integer, before a real exists.
  EXPECT_EQ(Check_Float_Bits(0x7f800000U, value), NumberStatus::notFinite);  // +inf
  EXPECT_EQ(Check_Float_Bits(0xff800000U, value), NumberStatus::notFinite);  // -inf
  EXPECT_EQ(Check_Float_Bits(0x7fc00000U, value), NumberStatus::notFinite);  // quiet NaN
  EXPECT_EQ(Check_Float_Bits(0x7f800001U, value), NumberStatus::notFinite);  // signalling NaN
  EXPECT_EQ(Check_Float_Bits(0x80000000U, value), NumberStatus::ok);         // -0
  EXPECT_TRUE(value == 0 && std::signbit(value));
  EXPECT_EQ(Check_Double_Bits(0x4000000000000000ULL, value), NumberStatus::ok);
  EXPECT_EQ(value, 2.0);
  EXPECT_EQ(Check_Double_Bits(0x7ff0000000000001ULL, value), NumberStatus::notFinite);
  // The largest double, about 1.8e308, is finite but far above 1e38, so it is refused for its
  // range and not as notFinite.
  EXPECT_EQ(Check_Double_Bits(0x7fefffffffffffffULL, value), NumberStatus::outOfRange);  // max
}

// Below the range (a float's denormals, a double of 1e-300) a real is 0 of
// its sign; from 1e-38 on it is kept as it is.
TEST(BinaryRealTest, BitsBelowTheRangeAreZero) {
  const FpTrapsOn traps;
  struct Case {
    const char* what;
    // Chooses the function under test; a float's 32 bits then stand in the low half of bits.
    bool single;
    std::uint64_t bits;
    double value;
  };
  // The limit of 1e-38 decides, not whether the float is denormal. The largest denormal is 8388607
  // steps of 2^-149, about 1.175e-38, and is kept. 0x006ce3ee is 7136238 steps, about
  // 9.9999994e-39, the last float under the limit, and becomes 0.
  const Case cases[] = {
      {"the smallest float denormal", true, 0x00000001U, 0},
      {"a negative float denormal", true, 0x80000001U, -0.0},
      {"the largest float denormal, 1.1754942e-38", true, 0x007fffffU, 0x007fffff * 0x1p-149},
      {"a float denormal below 1e-38", true, 0x006ce3eeU, 0},
      {"the smallest double denormal", false, 0x1U, 0},
      {"a negative double of 8e-300", false, 0x81d5fbd6e6d3e3d6ULL, -0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double value = -12345;
    // The cast loses nothing, as the rows marked single fit in 32 bits.
    const NumberStatus status = c.single
                                    ? Check_Float_Bits(static_cast<std::uint32_t>(c.bits), value)
                                    : Check_Double_Bits(c.bits, value);
    EXPECT_EQ(status, NumberStatus::ok);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

}  // namespace
