// Without a graphics adapter the program writes its one line and ends with
// exit code 1 before it reads any key or opens anything.
#include <cstdio>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "viewer/viewer.h"

namespace {

TEST(StartupFailure, NoAdapterWritesTheLineAndEndsWithOne) {
  MemoryDisplay memory("none");
  memory.Push_Keys("3hq");
  Use_Display(memory);
  testing::internal::CaptureStdout();
  const ViewerEnd end = Run_Viewer_To_End();
  std::cout.flush();
  std::fflush(stdout);
  const std::string printed = testing::internal::GetCapturedStdout();
  Reset_Graphics();
  EXPECT_EQ(printed, "Graphics init error: Graphics hardware not detected\n");
  EXPECT_TRUE(end.ended);
  EXPECT_EQ(end.exitCode, 1);
  EXPECT_FALSE(memory.Is_Open());
  EXPECT_EQ(memory.Keys_Left(), 3U) << "a key was read after the failed start";
}

}  // namespace
