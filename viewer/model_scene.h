// A scene of the user's models instead of the built-in solids.
#pragma once

#include <span>

#include "models/model.h"

// Builds model i (from 1) in slot i, in the face styles 2i - 1 (outside) and
// 2i (inside), its slot at its placed box centre and named after its file.
// Called by Build_Scene after the eye is set.
void Build_Models(std::span<const Model> models);

// Builds models[index - 1] again into slot index's solid, in its place in
// the object list and in its line style, and moves the slot to its centre.
// The build draws while Wire_Frame is on, on the active page.
void Rebuild_Model(int index, const Model& model);
