// The depth-sort painter: faces drawn filled, farthest first, each compared
// before it is drawn with every face still waiting, and moved forward or split
// when the order is in doubt, so that nearer faces cover what lies behind.
#pragma once

#include <span>

#include "hidden/cutting.h"
#include "hidden/faces.h"

// What one drawing did, for tests and benchmarks.
struct PaintCounts {
  long scans = 0;         // passes over the list from its head
  long comparisons = 0;   // pairs of P and Q looked at
  long overlapTests = 0;  // of them, pairs that needed Faces_Overlap
  long moves = 0;         // Move_To_Front calls
  long splitsOfQ = 0;     // Q split along the head's plane
  long splitsOfP = 0;     // the head split along Q's plane
  long forcedPaints = 0;  // heads drawn after 101 scans without a drawing
  long drawn = 0;         // faces drawn
};

// How the painter splits a face along a plane: Check_Side, unless a test
// stands in for it.
using FaceSplitter = bool (*)(Plane plane, FaceEntry& face, CutStore& store);

// Draws the faces of list with hidden parts removed and releases everything
// the drawing allocated, the list included.
void Draw_Hidden(FaceList list);
void Draw_Hidden(FaceList list, PaintCounts& counts);
// Clips the faces reaching nearer than depth 1.0 and orders the list by maxZ,
// largest first; equal keys keep the order of the quicksort's partition.
void Sort_Faces(FaceList& list, CutStore& store);
// Draws and releases the faces of list in depth order until it is empty.
// Inconsistencies end the program with exit code 1.
void Paint_Faces(FaceList& list, CutStore& store);
void Paint_Faces(FaceList& list, CutStore& store, PaintCounts& counts,
                 FaceSplitter split = &Check_Side);
// Unlinks q from behind prevQ and puts it at the head of list; q becomes the
// face that followed it.
void Move_To_Front(FaceList& list, FaceEntry& prevQ, FaceEntry*& q);

// The hidden-line path of Redraw_All and Redraw_Object: the faces of all the
// objects, collected into one list, so that they hide each other.
void Draw_Hidden_Objects(std::span<SceneObject* const> objects);
