// libFuzzer over raw key bytes: the first byte picks the adapter, the rest are
// the keys as the keyboard delivers them, fed to the real start-up and key
// loop with every invariant of the key-sequence checks, the arithmetic traps
// on. A broken invariant, a stop of the program or a fault aborts the run, so
// that libFuzzer keeps the input that caused it.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

#include "tests/hardening/session.h"

namespace {

constexpr std::string_view adapters[] = {"vga", "ega", "cga", "herc"};
// Longer inputs only repeat what shorter ones reach, more slowly.
constexpr std::size_t maxKeys = 1024;

// Only async-signal-safe calls. The program's own handler ends the process
// with _exit, which libFuzzer cannot tell from a normal end: it would keep
// no input. abort() is a crash it records.
void Abort_On_Arithmetic_Fault(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const int code = info != nullptr ? info->si_code : 0;
  const char* what = code == FPE_FLTDIV || code == FPE_INTDIV   ? "division by zero\n"
                     : code == FPE_FLTOVF || code == FPE_INTOVF ? "overflow\n"
                                                                : "invalid operation\n";
  constexpr char prefix[] = "fuzz_keys: arithmetic fault (floating-point trap): ";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
  std::size_t length = 0;
  while (what[length] != '\0')
    ++length;
  written = write(STDERR_FILENO, what, length);
  std::abort();
}

// Runs once the session has switched the traps on and before the first key:
// from then on a fault aborts.
void Take_Over_Arithmetic_Faults(std::uint64_t key) {
  if (key != 0) return;
  struct sigaction action {};
  action.sa_sigaction = Abort_On_Arithmetic_Fault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view adapter = adapters[data[0] % std::size(adapters)];
  const std::size_t count = size - 1 < maxKeys ? size - 1 : maxKeys;
  const std::string_view keys(reinterpret_cast<const char*>(data + 1), count);
  const SessionResult result =
      Run_Checked_Session(Reference_Pictures(adapter), keys, Take_Over_Arithmetic_Faults);
  const bool sound =
      result.end == SessionEnd::ScriptUsedUp ||
      (result.end == SessionEnd::Quit && result.exitCode == 0 && !result.displayOpen);
  if (!sound) {
    std::fprintf(stderr, "fuzz_keys on %.*s: %.*s (exit code %d) %s\n",
                 static_cast<int>(adapter.size()), adapter.data(),
                 static_cast<int>(Name_Of(result.end).size()), Name_Of(result.end).data(),
                 result.exitCode, result.failure.c_str());
    std::abort();
  }
  return 0;
}
