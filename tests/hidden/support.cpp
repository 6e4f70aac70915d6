#include "tests/hidden/support.h"

#include "geometry/transform.h"
#include "geometry/view.h"
#include "hidden/library.h"
#include "platform/display.h"
#include "platform/graphics.h"

void GraphicsTest::SetUp() {
  Reset_Graphics();
  Use_Display(display);
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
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
  CloseGraph();
  Reset_Graphics();
}
