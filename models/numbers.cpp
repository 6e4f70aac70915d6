#include "models/numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "models/text_cursor.h"

#ifndef __cpp_lib_to_chars
#include <cstdlib>
#include <string>
#endif

namespace {

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

// "nan", "inf", "infinity" and "nan(...)", as C libraries print them.
bool Names_Non_Finite(std::string_view word) {
  return Equals_Ignoring_Case(word, "nan") || Equals_Ignoring_Case(word, "inf") ||
         Equals_Ignoring_Case(word, "infinity") ||
         (word.size() > 4 && Equals_Ignoring_Case(word.substr(0, 4), "nan(") && word.back() == ')');
}

// Parses the decimal form exactly; exponents beyond these bounds are clamped,
// which keeps their sign and their being out of range.
constexpr int exponentClamp = 100000;

// Sets decimalExponent to the power of ten of the token's leading nonzero
// digit (the value lies in [10^e, 10^(e+1))), or tells that all digits are 0.
bool Check_Decimal_Form(std::string_view digits, int& decimalExponent, bool& zero) {
  std::size_t i = 0;
  int intDigits = 0;  // counted from the first nonzero digit
  int leadingFractionZeros = 0;
  bool nonzeroSeen = false;
  bool anyDigit = false;
  while (i < digits.size() && Is_Digit(digits[i])) {
    anyDigit = true;
    if (digits[i] != '0') nonzeroSeen = true;
    if (nonzeroSeen && intDigits < exponentClamp) ++intDigits;
    ++i;
  }
  if (i < digits.size() && digits[i] == '.') {
    ++i;
    while (i < digits.size() && Is_Digit(digits[i])) {
      anyDigit = true;
      if (!nonzeroSeen) {
        if (digits[i] != '0')
          nonzeroSeen = true;
        else if (leadingFractionZeros < exponentClamp)
          ++leadingFractionZeros;
      }
      ++i;
    }
  }
  if (!anyDigit) return false;
  int exponent = 0;
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) negative = digits[i++] == '-';
    if (i == digits.size()) return false;
    while (i < digits.size() && Is_Digit(digits[i])) {
      if (exponent < exponentClamp) exponent = exponent * 10 + (digits[i] - '0');
      ++i;
    }
    if (negative) exponent = -exponent;
  }
  if (i != digits.size()) return false;
  zero = !nonzeroSeen;
  decimalExponent = (intDigits > 0 ? intDigits - 1 : -leadingFractionZeros - 1) + exponent;
  return true;
}

// The conversion proper, of a token already known to be a decimal real of a
// magnitude the double range holds with room to spare.
double Convert(std::string_view token) {
  double value = 0;
#ifdef __cpp_lib_to_chars
  std::from_chars(token.data(), token.data() + token.size(), value);
#else
  // A standard library without the floating-point from_chars (Emscripten's):
  // strtod of the C locale, which the browser build never changes, on a
  // terminated copy of the token.
  const std::string copy(token);
  value = std::strtod(copy.c_str(), nullptr);
#endif
  return value;
}

// value, finite, into the range: refused above it, 0 below it.
NumberStatus Into_Range(double& value) {
  const double magnitude = std::fabs(value);
  if (magnitude > Largest_Real) return NumberStatus::outOfRange;
  if (magnitude < Smallest_Real) value = std::signbit(value) ? -0.0 : 0.0;
  return NumberStatus::ok;
}

}  // namespace

NumberStatus Parse_Real(std::string_view token, double& value) {
  std::string_view unsigned_ = token;
  if (!unsigned_.empty() && (unsigned_[0] == '+' || unsigned_[0] == '-'))
    unsigned_.remove_prefix(1);
  // Only a word can name an infinity or a NaN; numbers skip the test.
  const char first = unsigned_.empty() ? '0' : unsigned_[0];
  if ((first == 'n' || first == 'N' || first == 'i' || first == 'I') && Names_Non_Finite(unsigned_))
    return NumberStatus::notFinite;
  int decimalExponent = 0;
  bool zero = false;
  if (!Check_Decimal_Form(unsigned_, decimalExponent, zero)) return NumberStatus::notNumber;
  // Outside the range the token is never converted: converting it could
  // overflow or underflow inside the C library.
  if (!zero && decimalExponent > 38) return NumberStatus::outOfRange;
  if (zero || decimalExponent < -38) {
    value = token[0] == '-' ? -0.0 : 0.0;
    return NumberStatus::ok;
  }
  // from_chars takes no '+'.
  double converted = Convert(token[0] == '+' ? token.substr(1) : token);
  if (Into_Range(converted) != NumberStatus::ok) return NumberStatus::outOfRange;
  value = converted;
  return NumberStatus::ok;
}

NumberStatus Parse_Integer(std::string_view token, std::int64_t& value) {
  std::string_view digits = token;
  // from_chars takes no '+', and "+-1" is no number.
  if (!digits.empty() && digits[0] == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits[0] == '-') return NumberStatus::notNumber;
  }
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error == std::errc::result_out_of_range) return NumberStatus::outOfRange;
  if (error != std::errc() || end != digits.data() + digits.size()) return NumberStatus::notNumber;
  value = parsed;
  return NumberStatus::ok;
}

NumberStatus Check_Float_Bits(std::uint32_t bits, double& value) {
  if ((bits & 0x7f800000U) == 0x7f800000U) return NumberStatus::notFinite;
  // memcpy rather than std::bit_cast, which Emscripten's library lacks.
  float single = 0;
  std::memcpy(&single, &bits, sizeof single);
  auto converted = static_cast<double>(single);
  if (Into_Range(converted) != NumberStatus::ok) return NumberStatus::outOfRange;
  value = converted;
  return NumberStatus::ok;
}

NumberStatus Check_Double_Bits(std::uint64_t bits, double& value) {
  if ((bits & 0x7ff0000000000000ULL) == 0x7ff0000000000000ULL) return NumberStatus::notFinite;
  double converted = 0;
  std::memcpy(&converted, &bits, sizeof converted);
  if (Into_Range(converted) != NumberStatus::ok) return NumberStatus::outOfRange;
  value = converted;
  return NumberStatus::ok;
}
