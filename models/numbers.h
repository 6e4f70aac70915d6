// Numbers of the text formats, parsed in place: no locale, no exceptions, no
// allocation. Every real a reader hands on lies in one range, checked before
// any arithmetic touches it, so that building a model (differences, squares,
// a scale of 10 over its radius) can never overflow or divide by zero.
#pragma once

#include <cstdint>
#include <string_view>

enum class NumberStatus { ok, notNumber, notFinite, outOfRange };

// The reals of a model: 0, or a magnitude from 1e-38 to 1e38. A magnitude
// above the range is refused; one below it (a float's denormal noise, a
// writer's 1e-40) is read as 0 of its sign: it lies far below any detail a
// model shows, and refusing the whole file for it would be the worse error.
inline constexpr double Largest_Real = 1e38;
inline constexpr double Smallest_Real = 1e-38;

// A decimal real, the whole token: [+-]digits[.digits][(e|E)[+-]digits] with
// at least one digit before the exponent, of a magnitude up to the range's
// top.
NumberStatus Parse_Real(std::string_view token, double& value);

// A decimal integer, the whole token, with an optional sign.
NumberStatus Parse_Integer(std::string_view token, std::int64_t& value);

// The range check of a real read from a binary file, as IEEE single or
// double bits: an infinity or a NaN is never converted or compared, because
// that alone could trip the program's floating-point traps.
NumberStatus Check_Float_Bits(std::uint32_t bits, double& value);
NumberStatus Check_Double_Bits(std::uint64_t bits, double& value);
