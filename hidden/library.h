// The 3D library's start-up initialisation, run once at the start of the
// program, before graphics start: the view defaults and face style, an empty
// store whose default object is current, and the hidden-line path of the
// redraws. It lives here, at the top of the library, because only this layer
// knows every part it sets up.
#pragma once

void Init_Library();
