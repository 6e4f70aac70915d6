#include "platform/process.h"

#include <cfenv>

#if defined(__GLIBC__)
#include <signal.h>
#include <unistd.h>
#endif

void Halt(int code) {
  throw ProgramExit{code};
}

#if defined(__GLIBC__)

namespace {

constexpr int trappedExceptions = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// The run-time error of a floating-point or integer fault.
int Runtime_Error_For(int signalCode) {
  switch (signalCode) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      return runtimeDivisionByZero;
    case FPE_FLTOVF:
    case FPE_INTOVF:
      return runtimeOverflow;
    default:
      return runtimeInvalidOperation;
  }
}

// Only async-signal-safe calls: the message is put together by hand.
void On_Arithmetic_Fault(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const int code = Runtime_Error_For(info != nullptr ? info->si_code : 0);
  char line[] = "Runtime error 000\n";
  constexpr std::size_t digits = sizeof("Runtime error ") - 1;
  line[digits] = static_cast<char>('0' + code / 100);
  line[digits + 1] = static_cast<char>('0' + code / 10 % 10);
  line[digits + 2] = static_cast<char>('0' + code % 10);
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line, sizeof(line) - 1);
  _exit(code);
}

}  // namespace

void Enable_Fp_Traps() {
  struct sigaction action {};
  action.sa_sigaction = On_Arithmetic_Fault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  // Flags raised earlier must not fire the moment the traps open.
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(trappedExceptions);
}

void Disable_Fp_Traps() {
  fedisableexcept(FE_ALL_EXCEPT);
}

FpTrapsMasked::FpTrapsMasked() : saved_(fegetexcept()) {
  fedisableexcept(FE_ALL_EXCEPT);
}

FpTrapsMasked::~FpTrapsMasked() {
  // What the foreign code raised quietly stays quiet.
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(saved_);
}

#else

// Without the C library's trap control (a browser build) faults stay quiet.
void Enable_Fp_Traps() {}
void Disable_Fp_Traps() {}
FpTrapsMasked::FpTrapsMasked() : saved_(0) {}
// Reads saved_ so that clang sees the field used in this build too.
FpTrapsMasked::~FpTrapsMasked() {
  static_cast<void>(saved_);
}

#endif
