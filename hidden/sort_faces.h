// The face list in depth order before the painter's first scan: the faces
// reaching nearer than depth 1.0 clipped there, then all sorted by their
// farthest depth.
#pragma once

#include "hidden/cutting.h"
#include "hidden/faces.h"

// Clips the faces reaching nearer than depth 1.0 and orders the list by maxZ,
// largest first; equal keys keep the order of the quicksort's partition.
void Sort_Faces(FaceList& list, CutStore& store);
// The same for the faces of a drawing as Collect_Faces left them (in the
// order a collected list holds them, the last collected first): the list is
// made in depth order, and the faces, corners and vertices are laid out anew
// in that order, each vertex where a face first uses it.
void Sort_Faces(DrawingFaces& drawing);
