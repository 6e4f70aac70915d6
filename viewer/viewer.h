// The program: start-up, then the key loop until Q or Esc.
#pragma once

// Runs the viewer on the display chosen with Use_Display and returns its exit
// code (0 after Quit). A failed start or a stop of the hidden-line remover
// ends it through Halt (ProgramExit) instead.
int Run_Viewer();
