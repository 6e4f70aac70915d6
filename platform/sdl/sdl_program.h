// A small program of our own in the SDL window: how the platform's tools start
// graphics and end.
#pragma once

#include <functional>

// Arms the arithmetic traps, makes the window the display, starts graphics
// with adapter detection and runs program. A failed start writes the line
// "Graphics init error: " and its message and gives 1; a Halt inside program
// gives its code; otherwise program's result.
int Run_In_Window(const std::function<int()>& program);
