// solids: the viewer in a window. No arguments, no files.
#include "platform/display.h"
#include "platform/process.h"
#include "platform/sdl/sdl_display.h"
#include "viewer/viewer.h"

int main() {
  Enable_Fp_Traps();
  SdlDisplay display;
  Use_Display(display);
  return Run_Viewer_To_End().exitCode;
}
