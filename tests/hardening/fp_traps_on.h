// The arithmetic traps on for one scope: a division by zero, an overflow or an
// invalid operation in the program ends the process with "Runtime error N".
#pragma once

#include "platform/process.h"

class FpTrapsOn {
 public:
  FpTrapsOn() { Enable_Fp_Traps(); }
  ~FpTrapsOn() { Disable_Fp_Traps(); }
  FpTrapsOn(const FpTrapsOn&) = delete;
  FpTrapsOn& operator=(const FpTrapsOn&) = delete;
};
