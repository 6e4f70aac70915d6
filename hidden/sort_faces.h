// The face list in depth order before the painter's first scan: the faces
// reaching nearer than depth 1.0 clipped there, then all sorted by their
// farthest depth.
#pragma once

#include "hidden/cutting.h"
#include "hidden/faces.h"

// Clips the faces reaching nearer than depth 1.0 and orders the list by maxZ,
// largest first; equal keys keep the order of the quicksort's partition.
void Sort_Faces(FaceList& list, CutStore& store);
