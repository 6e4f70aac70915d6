// Where a glTF's meshes stand: the default scene's node tree walked from its
// roots, each node's matrix or translation, rotation and scale applied under
// its parent's. Without a scene every mesh stands once, untransformed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "models/gltf_document.h"

struct MeshInstance {
  std::uint64_t mesh = 0;
  // Row vectors: the mesh's coordinates to the file's scene, the node's
  // transform then its parents' (last row the translation).
  Matrix4 toScene = Identity4;
  std::string node;  // the node's pointer, for messages ("/meshes/k" without a scene)
};

// Refuses a node tree with a cycle, a node with two parents, a scene root
// that is a child or is listed twice, and a transform whose factors leave
// the model's range.
bool Mesh_Instances(const GltfDocument& document, std::vector<MeshInstance>& instances,
                    GltfProblem& problem);
