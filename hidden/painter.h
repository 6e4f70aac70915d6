// The depth-sort painter: faces drawn filled, farthest first, each compared
// before it is drawn with every face still waiting, and moved forward or split
// when the order is in doubt, so that nearer faces cover what lies behind.
#pragma once

#include <span>

#include "hidden/cutting.h"
#include "hidden/drawing_faces.h"
#include "hidden/faces.h"
#include "hidden/paint_counts.h"
#include "hidden/sort_faces.h"

class PaintObserver;

// How the painter splits a face of its drawing along a plane: Check_Side,
// unless a test stands in for it.
using FaceSplitter = bool (*)(Plane plane, FaceNumber face, DrawingFaces& drawing);
// The same for a face of a linked list, as the tests' plain painter splits.
using EntrySplitter = bool (*)(Plane plane, FaceEntry& face, CutStore& store);

// Draws the faces of list with hidden parts removed and releases everything
// the drawing allocated, the list included.
void Draw_Hidden(FaceList list);
void Draw_Hidden(FaceList list, PaintCounts& counts);
// Draws the faces of list in depth order: they are copied into a drawing of
// their own (their polygons must outlive it), the list is released, and the
// drawing is painted until its list is empty. Inconsistencies end the program
// with exit code 1.
void Paint_Faces(FaceList& list, CutStore& store);
void Paint_Faces(FaceList& list, CutStore& store, PaintCounts& counts,
                 FaceSplitter split = &Check_Side);
// Unlinks q from behind prevQ and puts it at the head of list; q becomes the
// face that followed it.
void Move_To_Front(FaceList& list, FaceEntry& prevQ, FaceEntry*& q);
// The same in a drawing: q, after prevQ, becomes the head; q becomes the face
// that followed it.
void Move_To_Front(DrawingFaces& drawing, FaceNumber prevQ, FaceNumber& q);

// The hidden-line path of Redraw_All and Redraw_Object: the faces of all the
// objects, collected into one list, so that they hide each other.
void Draw_Hidden_Objects(std::span<SceneObject* const> objects);
// The same, unobserved, with the painter's counts.
void Draw_Hidden_Objects(std::span<SceneObject* const> objects, PaintCounts& counts);
// The same drawing told step by step to observer, without a pixel drawn:
// the faces, order, moves and splits the picture would have.
void Watch_Hidden_Objects(std::span<SceneObject* const> objects, PaintObserver& observer);
