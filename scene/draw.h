// Wire-frame and filled drawing of the store's records.
#pragma once

#include <span>

#include "scene/store.h"

// Where a vertex is drawn: its projected x and y as viewport pixels.
PointType Screen_Point(const Vertex& v);
// Draws e in its colour with the line style in force, clipped at depth 1.0,
// and records its screen box.
void Draw_Edge(Edge& e);
// Fills p in the colour and pattern of side 1 or 2; outline in colour 0.
void Fill_Polygon(const Polygon& p, int side);
// Projects obj's vertices anew, draws its edges in its line style, recomputes its box:
// the edges of a line kind, then the silhouettes.
void Draw_Object(SceneObject& obj);
// Draws the silhouettes of obj (one with smooth edges) as its vertices are
// projected, in the line style in force, and widens its box by them.
void Draw_Silhouettes(SceneObject& obj);
// Removes obj's picture (the edges its last wire-frame drew) and repairs the
// edges of the other solids it overlapped.
void Erase_Object(SceneObject& obj);
void Redraw_Object(SceneObject& obj);
void Redraw_All();

// True when box a overlaps box b; boxes that only touch do not.
bool Boxes_Overlap(const ScreenBox& a, const ScreenBox& b);
// Widens an object's box by an edge's box, each bound on its own.
void Widen_Box(ScreenBox& box, const ScreenBox& by);

// The hidden-line path of the two redraws, taken when Wire_Frame is off. The
// store cannot know the hidden-line remover, which sits above it, so the
// remover installs itself here at the library's start-up.
using HiddenPainter = void (*)(std::span<SceneObject* const> objects);
void Set_Hidden_Painter(HiddenPainter painter);
