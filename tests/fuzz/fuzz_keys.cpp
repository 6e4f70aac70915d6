// libFuzzer over raw key bytes: the first byte picks the adapter, the rest are
// the keys as the keyboard delivers them, fed to the real start-up and key
// loop with every invariant of the key-sequence checks, the arithmetic traps
// on. A broken invariant, a stop of the program or a fault aborts the run, so
// that libFuzzer keeps the input that caused it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/abort_on_fault.h"
#include "tests/hardening/session.h"

namespace {

constexpr std::string_view adapters[] = {"vga", "ega", "cga", "herc"};
// Longer inputs only repeat what shorter ones reach, more slowly.
constexpr std::size_t maxKeys = 1024;

// Runs once the session has switched the traps on and before the first key:
// from then on a fault aborts.
void Take_Over_At_The_First_Key(std::uint64_t key) {
  if (key == 0) Take_Over_Arithmetic_Faults();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view adapter = adapters[data[0] % std::size(adapters)];
  const std::size_t count = size - 1 < maxKeys ? size - 1 : maxKeys;
  const std::string_view keys(reinterpret_cast<const char*>(data + 1), count);
  const SessionResult result =
      Run_Checked_Session(Reference_Pictures(adapter), keys, Take_Over_At_The_First_Key);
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
