// Which reader a model file goes to: by its content first, by the
// extension of its name second.
#pragma once

#include <string_view>

enum class ModelFormat { off, obj, stl, ply, gltf, threeMf, unknown };

ModelFormat Guess_Model_Format(std::string_view bytes, std::string_view name);
