// A scene of the user's models instead of the built-in solids.
#pragma once

#include <span>

#include "models/model.h"

// Builds model i (from 1) in slot i, in the face styles 2i - 1 (outside) and
// 2i (inside), its slot at its placed box centre and named after its file.
// Called by Build_Scene after the eye is set.
void Build_Models(std::span<const Model> models);
