/*
 * Sets up the view and store, then installs Draw_Hidden_Objects for the redraws.
 */
#include "hidden/library.h"

#include "geometry/view.h"
#include "hidden/painter.h"
#include "scene/draw.h"
#include "scene/store.h"

void Init_Library() {
  Reset_View();
  Init_Store();
  Set_Hidden_Painter(&Draw_Hidden_Objects);
}
