/*
 * Runs the viewer once on scripted keys behind the checking display and turns its end, a normal
 * return or one of three exceptions, into a result. The figures also go into a process-wide total.
 * Both displays are locals of the run, so the graphics state is reset before they are destroyed.
 */
#include "tests/hardening/session.h"

#include <cstdio>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "tests/hardening/fp_traps_on.h"
#include "viewer/viewer.h"

namespace {

SessionFigures totals;

}  // namespace

const SessionFigures& Process_Totals() {
  return totals;
}

std::string_view Name_Of(SessionEnd end) {
  switch (end) {
    case SessionEnd::Quit:
      return "quit";
    case SessionEnd::ScriptUsedUp:
      return "script used up";
    case SessionEnd::Halted:
      return "halted";
    case SessionEnd::CheckFailed:
      return "check failed";
  }
  return "?";
}

SessionResult Run_Checked_Session(const ReferencePictures& references, std::string_view keys,
                                  const std::function<void(std::uint64_t)>& onKey) {
  MemoryDisplay memory(references.adapter);
  memory.Push_Keys(keys);
  CheckedDisplay display(memory, references);
  if (onKey) display.On_Key(onKey);
  Use_Display(display);
  SessionResult result;
  try {
    // Lives only inside the try block: unwinding switches the traps off before a handler runs.
    const FpTrapsOn traps;
    result.exitCode = Run_Viewer();
    result.end = SessionEnd::Quit;
  } catch (const ScriptEnded&) {
    result.end = SessionEnd::ScriptUsedUp;
  } catch (const ProgramExit& exit) {
    result.end = SessionEnd::Halted;
    result.exitCode = exit.code;
  } catch (const CheckFailed& failed) {
    result.end = SessionEnd::CheckFailed;
    result.failure = failed.what;
  }
  result.figures = display.Figures();
  totals += result.figures;
  result.displayOpen = memory.Is_Open();
  // Without an adapter there is no page to copy and the picture stays empty. The copy has to come
  // before the reset.
  if (Screen().adapter != nullptr) {
    const auto shown = Screen().Visual();
    result.shownAtEnd.assign(shown.begin(), shown.end());
  }
  Reset_Graphics();
  return result;
}

std::string Key_Literal(std::string_view keys) {
  std::string literal = "\"";
  for (const char c : keys) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
      literal += c;
    } else {
      char escaped[8];
      // Closes and reopens the literal after each escape, since a hex escape swallows following
      // hex digits: byte 0 then c becomes \x00""c, not \x00c.
      std::snprintf(escaped, sizeof escaped, "\\x%02x\"\"", byte);
      literal += escaped;
    }
  }
  return literal + "\"";
}
