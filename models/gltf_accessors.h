// A glTF's accessors read out of its buffers: every accessor checked against
// its buffer view, every buffer view against its buffer, and a buffer read
// (from the GLB's binary chunk, a base64 data URI or a file beside the
// model) only when an accessor drawn needs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "models/gltf_document.h"

// The paths below the model's folder of the files its buffers name (those
// that name one acceptably).
std::vector<std::string> Buffer_Files(const GltfDocument& document);

// The count of accessor index, named at referrer, without reading its data.
bool Accessor_Count(const GltfDocument& document, std::uint64_t index, const std::string& referrer,
                    std::uint64_t& count, GltfProblem& problem);

// Appends the points of accessor index (VEC3 of FLOAT), each in the model's
// range, to points.
bool Read_Positions(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                    std::vector<Vec3>& points, GltfProblem& problem);

// Sets indices to the values of accessor index (SCALAR of unsigned byte,
// short or int).
bool Read_Indices(GltfDocument& document, std::uint64_t index, const std::string& referrer,
                  std::vector<std::uint32_t>& indices, GltfProblem& problem);
