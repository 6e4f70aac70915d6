// Exact integer arithmetic wider than 64 bits, for the set-up of clipped
// lines and polygon edges whose screen coordinates may span the whole 32-bit
// range (products of two such spans need up to 68 bits).
#pragma once

#include <cstdint>

using Wide = __int128;

// Quotients rounded toward minus and plus infinity; divisor > 0.
inline Wide Floor_Div(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}

inline Wide Ceil_Div(Wide numerator, Wide divisor) {
  const Wide quotient = numerator / divisor;
  return (numerator % divisor != 0 && numerator > 0) ? quotient + 1 : quotient;
}

// Operands below this bound in magnitude need nothing wider than 64 bits:
// twice the product of two of them, plus a third, stays below 2^63.
inline constexpr std::int64_t narrowBound = std::int64_t{1} << 30;

// Floor_Div of 64-bit operands, without the costly wide division; divisor > 0.
inline std::int64_t Floor_Div_Narrow(std::int64_t numerator, std::int64_t divisor) {
  const std::int64_t quotient = numerator / divisor;
  return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}
