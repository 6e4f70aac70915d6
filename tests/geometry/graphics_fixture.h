// Graphics started on a display in memory, and the view state at its
// initial values, for every test.
#pragma once

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "tests/support/memory_graphics.h"

// Graphics started on the given display; the view back at its start.
inline void Start_Graphics(Display& display) {
  Reset_Graphics();
  Start_Memory_Graphics(display);
  Reset_View();
}

class GraphicsTest : public MemoryGraphicsTest {
 protected:
  void SetUp() override {
    MemoryGraphicsTest::SetUp();
    Reset_View();
  }
};
