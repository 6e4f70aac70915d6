// Faces built by hand for the hidden-line tests and benchmarks, and what the
// recorded calls tell of a drawing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "scene/store.h"

// Adds a polygon of fresh vertices at the world points (projected coordinates
// the same as the world ones until Project_Vertices), colours c1 and c2 and
// solid fills.
Polygon& Add_Face(SceneObject& obj, const std::vector<Vec3>& corners, std::uint8_t c1 = 1,
                  std::uint8_t c2 = 1);
Polygon& Add_Face(SceneObject& obj, std::initializer_list<Vec3> corners, std::uint8_t c1 = 1,
                  std::uint8_t c2 = 1);
// Adds every face of faces, face i in colour i % 15 + 1 on both sides, so
// that neighbours in the list differ.
void Add_Faces(SceneObject& obj, const std::vector<std::vector<Vec3>>& faces);
void Project_Vertices(SceneObject& obj);

// The fill colour of every FillPoly call recorded, in order: the painting
// order of the faces.
std::vector<int> Painted_Colours(const std::vector<std::string>& calls);
