// The program's spine: the key loop and its redraw policy, page flipping and
// Clear. Run_Viewer (viewer.h) runs it.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"

class ModelWatch;

struct ViewerState {
  std::int16_t Current = 0;  // selected entry: 0 the viewpoint, 1..5 a solid
  bool Rotate_Mode = false;  // arrows rotate rather than move
  Real Step = 0;             // radians per rotation key, set at start
  bool Status_Due = true;    // draw the status line at the next iteration
  bool Redraw_Due = false;   // clear and draw the whole scene this iteration
  bool Quit_Requested = false;
  std::int16_t Page = 0;        // the page shown (two-page adapters)
  std::uint8_t Key = 0;         // the last character read
  ModelWatch* Watch = nullptr;  // the model files read again when they change
};

const ViewerState& Viewer_State();
void Reset_Viewer_State();

// Deletes the five solids, clears the screen and builds the scene again at
// its start, the eye included.
void Clear_Scene();
