// Building solids polygon by polygon into the current object. In wire-frame
// mode every corner is plotted and every edge drawn as it is reached.
#pragma once

#include <span>

#include "scene/store.h"

// Adds one polygon with the corners points[0..], in order (at most 255).
void Add_Polygon(std::span<const Vec3> points);
void Add_Triangle(const Vec3& p1, const Vec3& p2, const Vec3& p3);
// The current object's vertex at point, added when there is none.
void Find_Vertex(Vertex*& v, const Vec3& point, std::uint8_t colour);
// Makes sure the current object has an edge between a and b.
void Add_Edge(Vertex& a, Vertex& b);
// The lookup chain, 1 to 30, of a vertex at point.
int Point_Hash(const Vec3& point);
