/*
 * Builds the expected pictures by two separate routes: the status strips come from platform text
 * calls alone, the whole screens from real viewer runs fed a short key script. Both routes install
 * their own in-memory display, draw through the shared graphics state and reset it when done, so
 * they run one after the other and have to finish before a checked session installs its display.
 * Results are kept per adapter, and a helper turns two pixel arrays into a readable difference.
 */
#include "tests/hardening/reference_pictures.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "tests/hardening/fp_traps_on.h"
#include "viewer/viewer.h"

namespace {

constexpr std::string_view commandLine =
    " 1-5 object  Rotate  Move  Viewpoint  Hide edges  Clear  Quit";
constexpr std::string_view directionLine =
    "  Dir: <arrow keys> <page up>: add Z  <page down>: subtract Z";

// Pixels are one byte each in row order, so the top rows are simply the first rows * width bytes.
// The result is a copy and outlives the reset of the graphics state.
Pixels Rows(const Framebuffer& screen, int page, int rows) {
  const auto& pixels = screen.pages[page];
  const auto count = static_cast<std::ptrdiff_t>(rows) * screen.width;
  return {pixels.begin(), pixels.begin() + count};
}

// The strips come from the platform alone: a cleared page, the two lines in
// the highest colour, as the user must see them for each mode and entry.
void Draw_Strips(ReferencePictures& pictures) {
  MemoryDisplay memory(pictures.adapter);
  Use_Display(memory);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) throw std::runtime_error("no graphics for " + pictures.adapter);
  const int lineHeight = TextHeight(" ");
  pictures.width = Screen().width;
  pictures.height = Screen().height;
  // With text 8 pixels high this gives 20 rows, 0 to 19.
  pictures.stripRows = 2 * lineHeight + 4;
  for (int rotate = 0; rotate < 2; ++rotate) {
    for (std::size_t entry = 0; entry < entryNames.size(); ++entry) {
      // Cleared for every combination, because the second lines differ in length and a longer one
      // would show behind a shorter one.
      SetViewPort(0, 0, GetMaxX(), pictures.stripRows, false);
      ClearViewPort();
      SetColor(GetMaxColor());
      OutTextXY(0, 0, commandLine);
      std::string second = rotate != 0 ? "Rotate " : "Move ";
      second += entryNames[entry];
      second += directionLine;
      OutTextXY(0, lineHeight, second);
      pictures.strips[rotate][entry] = Rows(Screen(), Screen().activePage, pictures.stripRows);
    }
  }
  CloseGraph();
  Reset_Graphics();
}

// A fresh start, the mode key, and one full redraw; the shown page when the
// viewer asks for the next key.
Pixels Fresh_Redraw(const std::string& adapter, bool rotate) {
  MemoryDisplay memory(adapter);
  if (rotate) memory.Push_Key('R');
  memory.Push_Key(0);
  memory.Push_Key(59);  // F1: ignored, but with the viewpoint selected it redraws all
  Use_Display(memory);
  Pixels picture;
  try {
    const FpTrapsOn traps;
    Run_Viewer();
    throw std::runtime_error("the viewer ended before the script did on " + adapter);
  } catch (const ScriptEnded&) {
    // The script holds no quit key, so running out of keys is the expected end: the viewer has
    // finished the redraw and asks for more. The visual page is what the user sees; the active
    // page may be a hidden one.
    picture = Rows(Screen(), Screen().visualPage, Screen().height);
  } catch (const ProgramExit& exit) {
    throw std::runtime_error("the viewer stopped with code " + std::to_string(exit.code));
  }
  Reset_Graphics();
  return picture;
}

}  // namespace

ReferencePictures Make_Reference_Pictures(std::string_view adapter) {
  ReferencePictures pictures;
  pictures.adapter = adapter;
  Draw_Strips(pictures);
  pictures.freshRedraw[0] = Fresh_Redraw(pictures.adapter, false);
  pictures.freshRedraw[1] = Fresh_Redraw(pictures.adapter, true);
  return pictures;
}

const ReferencePictures& Reference_Pictures(std::string_view adapter) {
  // Map nodes stay in place, so references handed out earlier remain valid when another adapter is
  // added.
  static std::map<std::string, ReferencePictures, std::less<>> made;
  auto found = made.find(adapter);
  if (found == made.end())
    found = made.emplace(std::string(adapter), Make_Reference_Pictures(adapter)).first;
  return found->second;
}

std::string Picture_Difference(std::span<const std::uint8_t> actual,
                               std::span<const std::uint8_t> expected, int width) {
  if (actual.size() != expected.size()) {
    return "sizes differ: " + std::to_string(actual.size()) + " instead of " +
           std::to_string(expected.size());
  }
  // One memcmp for the usual case, equal pictures; the count only on a difference.
  if (std::memcmp(actual.data(), expected.data(), actual.size()) == 0) return {};
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected[i]) {
      if (differing == 0) first = i;
      ++differing;
    }
  }
  if (differing == 0) return {};
  // The index becomes column and row: at width 640, index 1285 is reported as (5, 2).
  const auto w = static_cast<std::size_t>(width);
  return std::to_string(differing) + " pixels differ, first at (" + std::to_string(first % w) +
         ", " + std::to_string(first / w) + "): " + std::to_string(actual[first]) + " instead of " +
         std::to_string(expected[first]);
}
