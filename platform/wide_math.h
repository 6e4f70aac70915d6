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
