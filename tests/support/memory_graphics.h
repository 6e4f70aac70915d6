// Graphics started on a display in memory: the one way every test fixture
// starts and stops them.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"

// Starts graphics on display, detecting its adapter; fails the test when they
// do not start. The caller resets the graphics state first, so that it can
// set up what must be in place before graphics start.
inline void Start_Memory_Graphics(Display& display) {
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_GT(driver, 0) << "graphics did not start";
}

inline void Stop_Memory_Graphics() {
  CloseGraph();
  Reset_Graphics();
}

// A test with graphics started afresh on an in-memory adapter.
class MemoryGraphicsTest : public testing::Test {
 protected:
  explicit MemoryGraphicsTest(std::string_view adapter = "vga") : display_(adapter) {}

  void SetUp() override {
    Reset_Graphics();
    Start_Memory_Graphics(display_);
  }
  void TearDown() override { Stop_Memory_Graphics(); }

  MemoryDisplay display_;
};
