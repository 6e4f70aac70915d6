// Runs of the real viewer on the in-memory display, with scripted keys, and
// what tests read back from them: the call record split key by key, and the
// lines drawn grouped by the line style they were drawn in.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "models/model.h"
#include "platform/memory_display.h"
#include "viewer/model_watch.h"
#include "viewer/viewer.h"

// How a run stopped: ended (Quit, a failed start) or waiting for a key.
using RunEnd = ViewerEnd;

// A fixture whose runs share one memory display; graphics are reset after
// each test so that the next test starts as a fresh process would.
class ViewerTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Runs the viewer with the keys of a script ("3 r <Up>*2", pointer tokens
  // too), until it ends
  // or asks for a key the script does not have.
  RunEnd Run(std::string_view tokens, std::string_view adapter = "vga", bool record = false);
  // The same with the keys given as the bytes the keyboard delivers.
  RunEnd Run_Bytes(std::string_view bytes, std::string_view adapter = "vga", bool record = false);
  RunEnd Run_Inputs(std::span<const ScriptInput> inputs, std::string_view adapter = "vga",
                    bool record = false);

  const std::vector<std::string>& Calls() const { return display_->Calls(); }
  // The models the runs show; none for the built-in scene.
  std::span<const Model> models;
  // The watch of those models' files, for runs as "solids --watch" makes them.
  ModelWatch* watch = nullptr;
  // The display of the last run.
  const MemoryDisplay& Display() const { return *display_; }
  // The pixel at screen (x, y) of the visual page.
  int Shown_Pixel(int x, int y) const;
  // The visual page, row by row.
  std::vector<std::uint8_t> Shown_Page() const;

 private:
  std::unique_ptr<MemoryDisplay> display_;
};

// What one key caused: the calls after it was read up to the next key read.
// An extended key (0, then its scan code) is one step.
struct KeyStep {
  int key = 0;                              // the byte ReadKey returned
  int scanCode = -1;                        // for an extended key, the second byte
  std::vector<std::string> beforeScanCode;  // calls between the 0 and the scan code
  std::vector<std::string> calls;           // every call of the step but the reads
};

// The calls before the first key read (start-up and the first status line)
// as step 0, then one step per key.
std::vector<KeyStep> Key_Steps(const std::vector<std::string>& record);

// The name of a recorded call: its first word.
std::string_view Call_Name(std::string_view call);
int Count_Calls(const std::vector<std::string>& calls, std::string_view name);
// The calls after the last one named name (all of them when there is none).
std::vector<std::string> After_Last(const std::vector<std::string>& calls, std::string_view name);
// True when the calls draw the status line's command summary.
bool Draws_Status(const std::vector<std::string>& calls);

// The Line calls grouped by the SetLineStyle before them, one text each:
// "solid 37" (style 0 0 1), "dashed 8" (3 0 1), "default 0" (0 0 0), and
// " black N" added when N of the lines were drawn in colour 0, so that an
// erased solid reads "solid 37 black 37". Lines before any style count under
// "none".
std::vector<std::string> Strokes(const std::vector<std::string>& calls);
