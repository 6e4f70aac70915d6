// The viewer's own start on a display in memory, for tests and benchmarks that
// need the demo scene as the program shows it.
#pragma once

#include "platform/memory_display.h"

// Graphics reset and started on display, the library initialised, the screen
// laid out and the demo scene built and drawn, as the program starts.
void Start_Viewer(MemoryDisplay& display);
