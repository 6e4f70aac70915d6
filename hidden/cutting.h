// Cutting faces along a plane: at depth 1.0 before sorting, and along another
// face's plane when the painter splits a face. The object store is never
// touched: cut faces get polygons and intersection vertices of their own,
// which the drawing's CutStore owns until the drawing ends.
#pragma once

#include <forward_list>

#include "hidden/drawing_faces.h"
#include "hidden/faces.h"

// The vertices and polygons created during one hidden-line drawing. The lists
// grow at the front; their records keep their addresses until Free_Created.
struct CutStore {
  std::forward_list<Vertex> newVertices;  // world, projected; belong to no object
  std::forward_list<Polygon> newPolygons;
  // The sides of the new polygons that have side records: each part of an
  // old side keeps its store edge, a side along the cut has none (null).
  std::forward_list<std::vector<const Edge*>> newSides;
};

// Replaces face's polygon and sides by new ones holding only its part at
// depth 1.0 or more. The caller recomputes the face's extent.
void Clip_Near(FaceEntry& face, CutStore& store);
// Splits face along plane: the face keeps the piece on the positive side, a new
// entry right after it takes the rest, each piece with its sides; both
// extents are recomputed. True when
// the face reaches strictly below the plane and both pieces got a corner
// (the face is left whole when either piece has a single one).
bool Check_Side(Plane plane, FaceEntry& face, CutStore& store);
// Clip_Near on a face of a drawing: its corners are replaced by new ones at
// the end of the drawing's; the caller measures it again.
void Clip_Near(FaceNumber face, DrawingFaces& drawing);
// Check_Side on a face of a drawing: the face keeps the piece on the positive
// side, with new corners at the end of the drawing's; the rest becomes a new
// face linked right after it; new vertices go to the end of its vertices.
bool Check_Side(Plane plane, FaceNumber face, DrawingFaces& drawing);
// Releases every created vertex and polygon.
void Free_Created(CutStore& store);
