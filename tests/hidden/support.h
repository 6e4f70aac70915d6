// The graphics mode the hidden-line tests draw in.
#pragma once

#include <gtest/gtest.h>

#include "platform/memory_display.h"
#include "tests/support/make_faces.h"

// The scene viewport of the viewer: the screen below a strip of this height.
inline constexpr int stripRows = 20;

// VGA on the memory display, the library initialised, the eye at (0, 0, 30)
// looking along -z with the window 2.0 and the centre of the screen, the
// scene viewport below the strip; recording every call.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  MemoryDisplay display{"vga"};
};

// The viewer's own start on VGA: the library, the screen and the demo scene
// built and drawn, as the program starts; recording every call.
class ViewerSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  MemoryDisplay display{"vga"};
};
