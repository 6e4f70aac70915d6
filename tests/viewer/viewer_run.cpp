/*
 * Runs the viewer inside the test process on a memory display and takes apart the calls recorded
 * there. Key scripts and raw bytes both become ScriptInput items for one common run, which
 * replaces the display, so pixels read afterwards belong to the latest run. The free functions
 * need only the record's text, one call a string with its name before the first space.
 */
#include "viewer_run.h"

#include <charconv>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/process.h"
#include "tools/key_script.h"
#include "viewer/viewer.h"

namespace {

// The number after " -> " in a call's record, or -1.
int Result_Of(std::string_view call) {
  const std::size_t arrow = call.find("-> ");
  if (arrow == std::string_view::npos) return -1;
  int value = -1;
  const std::string_view digits = call.substr(arrow + 3);
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Other styles keep their numbers, so "1 0 3" becomes "style 1 0 3".
std::string Style_Word(std::string_view arguments) {
  if (arguments == "0 0 1") return "solid";
  if (arguments == "3 0 1") return "dashed";
  if (arguments == "0 0 0") return "default";
  return "style " + std::string(arguments);
}

}  // namespace

void ViewerTest::TearDown() {
  Reset_Graphics();
}

RunEnd ViewerTest::Run(std::string_view tokens, std::string_view adapter, bool record) {
  // The script parser is tested on its own; here it only spells keys.
  const KeyScript script = Parse_Key_Script(tokens);
  EXPECT_TRUE(script.ok) << script.error;
  return Run_Inputs(script.inputs, adapter, record);
}

RunEnd ViewerTest::Run_Bytes(std::string_view bytes, std::string_view adapter, bool record) {
  std::vector<ScriptInput> inputs;
  for (const char c : bytes)
    inputs.push_back({ScriptInput::Kind::Key, static_cast<unsigned char>(c), 0});
  return Run_Inputs(inputs, adapter, record);
}

RunEnd ViewerTest::Run_Inputs(std::span<const ScriptInput> inputs, std::string_view adapter,
                              bool record) {
  // Must precede the assignment below, which destroys the display of an earlier run.
  Reset_Graphics();
  display_ = std::make_unique<MemoryDisplay>(adapter);
  display_->Push_Inputs(inputs);
  if (record) display_->Start_Recording();
  Use_Display(*display_);
  // As in the program: an arithmetic fault ends the process.
  Enable_Fp_Traps();
  const RunEnd end = Run_Viewer_To_End(models, watch);
  // Traps are on only during the run, so the test's own arithmetic is not affected.
  Disable_Fp_Traps();
  return end;
}

int ViewerTest::Shown_Pixel(int x, int y) const {
  const Framebuffer& screen = Screen();
  return screen.Pixel(screen.visualPage, x, y);
}

// Returns a copy, which stays valid when another run replaces the screen.
std::vector<std::uint8_t> ViewerTest::Shown_Page() const {
  const std::span<const std::uint8_t> page = Screen().Visual();
  return {page.begin(), page.end()};
}

// The first step holds the calls made before any key. "ReadKey -> 0" opens a step and the next
// read, say 72, becomes its scan code instead of a new step; calls between the two are listed in
// both calls and beforeScanCode.
std::vector<KeyStep> Key_Steps(const std::vector<std::string>& record) {
  std::vector<KeyStep> steps(1);
  bool scanCodeDue = false;
  for (const std::string& call : record) {
    if (Call_Name(call) == "ReadKey") {
      const int byte = Result_Of(call);
      if (byte < 0) continue;  // the read that found the script used up
      if (scanCodeDue) {
        steps.back().scanCode = byte;
        scanCodeDue = false;
      } else {
        steps.push_back(KeyStep{byte, -1, {}, {}});
        scanCodeDue = byte == 0;
      }
      continue;
    }
    KeyStep& step = steps.back();
    step.calls.push_back(call);
    if (scanCodeDue) step.beforeScanCode.push_back(call);
  }
  return steps;
}

std::string_view Call_Name(std::string_view call) {
  return call.substr(0, call.find(' '));
}

int Count_Calls(const std::vector<std::string>& calls, std::string_view name) {
  int count = 0;
  for (const std::string& call : calls)
    count += Call_Name(call) == name ? 1 : 0;
  return count;
}

// Gives the whole record when the name does not occur, and nothing when it is the last call.
std::vector<std::string> After_Last(const std::vector<std::string>& calls, std::string_view name) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (Call_Name(calls[i]) == name) start = i + 1;
  }
  return {calls.begin() + static_cast<std::ptrdiff_t>(start), calls.end()};
}

bool Draws_Status(const std::vector<std::string>& calls) {
  for (const std::string& call : calls) {
    if (Call_Name(call) == "OutTextXY" && call.find(" object  Rotate") != std::string::npos)
      return true;
  }
  return false;
}

// Each SetLineStyle opens a stroke, even one without lines, giving texts such as "solid 12 black
// 3". Lines before the first style count under "none". The colour carries over from stroke to
// stroke.
std::vector<std::string> Strokes(const std::vector<std::string>& calls) {
  struct Stroke {
    std::string style;
    int lines = 0;
    int black = 0;
  };
  std::vector<Stroke> strokes;
  int colour = -1;
  for (const std::string& call : calls) {
    const std::string_view name = Call_Name(call);
    if (name == "SetLineStyle") {
      strokes.push_back({Style_Word(std::string_view(call).substr(name.size() + 1)), 0, 0});
    } else if (name == "SetColor") {
      colour = std::stoi(call.substr(name.size() + 1));
    } else if (name == "Line") {
      if (strokes.empty()) strokes.push_back({"none", 0, 0});
      ++strokes.back().lines;
      if (colour == 0) ++strokes.back().black;
    }
  }
  std::vector<std::string> texts;
  for (const Stroke& stroke : strokes) {
    std::string text = stroke.style + " " + std::to_string(stroke.lines);
    if (stroke.black > 0) text += " black " + std::to_string(stroke.black);
    texts.push_back(text);
  }
  return texts;
}
