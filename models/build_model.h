// Putting a prepared model into the object store.
#pragma once

#include <cstdint>

#include "models/mesh.h"
#include "models/model.h"
#include "platform/adapter.h"

// Builds model's pieces, in order, into the current object, which is empty:
// each piece one polygon in the face style in force, except that a piece
// with a file colour has the adapter's colour nearest to it on its outside
// (side 1). Time and memory linear in the model's size; while Wire_Frame is
// on every corner and edge is drawn as it is added.
void Build_Model(const Model& model);

// Of the adapter's colours 1 to its highest (never 0, the background), the
// one nearest to colour; the lowest number of equally near ones.
std::uint8_t Nearest_Colour(const MeshColour& colour, const Adapter& adapter);
