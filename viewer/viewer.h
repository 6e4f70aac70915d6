// The program: start-up, then the key loop until Q or Esc.
#pragma once

#include <span>

#include "models/model.h"

class ModelWatch;

// Runs the viewer on the display chosen with Use_Display and returns its exit
// code (0 after Quit). Without models the scene is the built-in one; with 1
// to 5 it holds those models alone, in slots 1 to k, and they must stay
// alive for the run. With watch (whose models they are), each wait for a key
// reads the files that changed and rebuilds their models in place, keeping
// the eye, the selection and the mode. A failed start or a stop of the
// hidden-line remover ends it through Halt (ProgramExit) instead.
int Run_Viewer(std::span<const Model> models = {}, ModelWatch* watch = nullptr);

// How a run of the viewer came to an end.
struct ViewerEnd {
  bool ended = false;  // the program ended; else it asked for a key the script lacks
  int exitCode = 0;    // the program's code when it ended; 0 at a wait for a key
};

// Runs the viewer and turns each way it can stop into a ViewerEnd: Quit, a
// Halt (a failed start, a stop of the hidden-line remover), and on the
// in-memory display a key script used up (ScriptEnded).
ViewerEnd Run_Viewer_To_End(std::span<const Model> models = {}, ModelWatch* watch = nullptr);
