/*
 * Brings up graphics on the fixture's own memory display before a test and stops them after it.
 * One fixture sets viewport, window and eye itself, the other leaves that to Start_Viewer;
 * recording starts last, so the calls of the set-up stay out of it.
 */
#include "tests/hidden/support.h"

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/library.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "tests/support/memory_graphics.h"
#include "tests/support/viewer_start.h"

void GraphicsTest::SetUp() {
  Reset_Graphics();
  Start_Memory_Graphics(display);
  ASSERT_EQ(GraphResult(), grOk);
  Init_Library();
  SetViewPort(0, stripRows, GetMaxX(), GetMaxY(), true);
  Set_Window(2.0);
  Set_Centre(GetMaxX() / 2, GetMaxY() / 2);
  Set_Viewpoint(0, 0, 30);
  Set_View_Angles(0, 0, 0);
  display.Start_Recording();
}

void GraphicsTest::TearDown() {
  Stop_Memory_Graphics();
}

void ViewerSceneTest::SetUp() {
  Start_Viewer(display);
  display.Start_Recording();
}

void ViewerSceneTest::TearDown() {
  Stop_Memory_Graphics();
}
