// For the fuzz targets: an arithmetic fault (a floating-point trap) aborts,
// which libFuzzer records as a crash with its input. The program's own
// handler ends the process with _exit, which libFuzzer cannot tell from a
// normal end.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdlib>

#include <unistd.h>

// Only async-signal-safe calls.
inline void Abort_On_Arithmetic_Fault(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const int code = info != nullptr ? info->si_code : 0;
  const char* what = code == FPE_FLTDIV || code == FPE_INTDIV   ? "division by zero\n"
                     : code == FPE_FLTOVF || code == FPE_INTOVF ? "overflow\n"
                                                                : "invalid operation\n";
  constexpr char prefix[] = "fuzz target: arithmetic fault (floating-point trap): ";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
  std::size_t length = 0;
  while (what[length] != '\0')
    ++length;
  written = write(STDERR_FILENO, what, length);
  std::abort();
}

// Call after the traps are on (Enable_Fp_Traps installs the program's handler).
inline void Take_Over_Arithmetic_Faults() {
  struct sigaction action {};
  action.sa_sigaction = Abort_On_Arithmetic_Fault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}
