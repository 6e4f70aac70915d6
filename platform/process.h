// Ending the program from anywhere, and the fatal arithmetic faults.
#pragma once

#include <cmath>
#include <limits>

// Thrown by Halt; caught by main and the tools, which return code. Everything
// owned on the way unwinds and is released.
struct ProgramExit {
  int code;
};

[[noreturn]] void Halt(int code);

// Runtime error numbers of the fatal arithmetic faults.
inline constexpr int runtimeDivisionByZero = 200;
inline constexpr int runtimeOverflow = 205;
inline constexpr int runtimeInvalidOperation = 207;

// Traps division by zero, overflow and invalid operation in our own code: the
// fault ends the process with the line "Runtime error N" and exit code N.
void Enable_Fp_Traps();
void Disable_Fp_Traps();

// Masks the traps while foreign code (SDL, libpng, the C library) runs.
class FpTrapsMasked {
 public:
  FpTrapsMasked();
  ~FpTrapsMasked();
  FpTrapsMasked(const FpTrapsMasked&) = delete;
  FpTrapsMasked& operator=(const FpTrapsMasked&) = delete;

 private:
  int saved_;
};

// A double as a pixel coordinate: truncated toward zero, clamped to the
// 32-bit range first so that the conversion can never fault. In the header:
// every corner of every face drawn passes through it.
inline int Clamp_To_Int(double value) {
  // NaN has no pixel; 0 keeps it on the screen's origin rather than faulting.
  // isnan is a quiet test, and the ordered comparisons below only ever see
  // numbers, so no conversion or comparison raises an invalid operation.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}
