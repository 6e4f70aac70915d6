// Graphics started on a display in memory, and the view state at its
// initial values, for every test.
#pragma once

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"

// Graphics started on the given display; the view back at its start.
inline void Start_Graphics(Display& display) {
  Reset_Graphics();
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  ASSERT_GE(driver, 0) << "graphics did not start";
  Reset_View();
}

inline void Stop_Graphics() {
  CloseGraph();
  Reset_Graphics();
}

class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override { Start_Graphics(display_); }
  void TearDown() override { Stop_Graphics(); }

 private:
  MemoryDisplay display_{"vga"};
};
