/*
 * Runs a caller's program against a window display once graphics have started, and turns a failed
 * start or a ProgramExit into a return code.
 */
#include "platform/sdl/sdl_program.h"

#include <iostream>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "platform/sdl/sdl_display.h"

int Run_In_Window(const std::function<int()>& program) {
  Enable_Fp_Traps();
  SdlDisplay display;
  Use_Display(display);
  // Exceptions other than ProgramExit pass on to the caller.
  try {
    int driver = 0;
    int mode = 0;
    InitGraph(driver, mode, "");
    const int result = GraphResult();
    if (result != grOk) {
      std::cout << "Graphics init error: " << GraphErrorMsg(result) << '\n';
      return 1;
    }
    return program();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}
