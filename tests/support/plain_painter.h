// The painter's scan as plainly written: in every scan the head is compared
// with each face still waiting, one after the other along the list. Its cost
// grows with the square of the faces; it is the reference that the program's
// own painter must match call for call.
#pragma once

#include "hidden/painter.h"

// Paint_Faces with the plain scan.
void Paint_Faces_Plainly(FaceList& list, CutStore& store, PaintCounts& counts,
                         EntrySplitter split = &Check_Side);
// Draw_Hidden with the plain scan: sort, paint, release.
void Draw_Hidden_Plainly(FaceList list, PaintCounts& counts);
