// One run of the whole program on the in-memory display with every key-loop
// invariant checked: the real start-up and key loop (Run_Viewer), the keys of
// a script, the arithmetic traps on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tests/hardening/checked_display.h"

enum class SessionEnd {
  Quit,          // Run_Viewer returned: "Q" or Esc
  ScriptUsedUp,  // the program asked for a key the script did not have
  Halted,        // Halt(code): a failed start or a stop of the hidden-line remover
  CheckFailed,   // an invariant did not hold
};

struct SessionResult {
  SessionEnd end = SessionEnd::Quit;
  int exitCode = 0;
  std::string failure;  // what the check found, for CheckFailed
  SessionFigures figures;
  bool displayOpen = false;  // after the run
  Pixels shownAtEnd;         // the shown page when the run ended, if graphics started
};

std::string_view Name_Of(SessionEnd end);

// keys are bytes as the keyboard delivers them. onKey, when given, runs with
// the number of each key before it is handed out.
SessionResult Run_Checked_Session(const ReferencePictures& references, std::string_view keys,
                                  const std::function<void(std::uint64_t)>& onKey = {});

// The figures of every session of this process so far.
const SessionFigures& Process_Totals();

// keys as a C++ string literal, for the report of a failure.
std::string Key_Literal(std::string_view keys);
