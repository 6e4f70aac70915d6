/*
 * Flattens the node tree of one scene into a list of meshes, each with its full transform.
 * Mesh_Instances first links each node to its parent over the whole file, then rules out cycles,
 * then checks the scene's roots, and only then walks down from them with a stack of its own. That
 * order matters: the walk keeps no record of visited nodes, and it ends, meeting each node at most
 * once, only because the earlier checks have passed. On failure the instances found so far stay in
 * the list, so its contents count only when the result is true.
 */
#include "models/gltf_scene.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "models/instance_transform.h"
#include "models/numbers.h"

namespace {

// Stands for "no parent" and ends the walks up the tree; node indices stay below nodeCount and so
// never equal it.
constexpr std::uint64_t none = UINT64_MAX;

// Whole numbers below bound, each named at pointer/i.
bool Indices_Member(const GltfPlace& place, std::string_view name, std::uint64_t bound,
                    std::string_view what, std::vector<std::uint64_t>& values,
                    GltfProblem& problem) {
  values.clear();
  const Json* member = Member(place.json, name);
  // A missing array reads as an empty list: a node without children, or a scene without roots.
  if (member == nullptr) return true;
  const std::string pointer = place.pointer + "/" + std::string(name);
  if (!member->is_array())
    return Refuse(problem, pointer, place.label + ": " + Member_Name(name) + " is not an array");
  for (std::size_t i = 0; i < member->size(); ++i) {
    const Json& item = (*member)[i];
    // With a bound of 0 every item is refused, so the values that pass can index arrays of bound
    // items unchecked.
    if (!item.is_number_unsigned() || item.get<std::uint64_t>() >= bound)
      return Refuse(problem, pointer + "/" + std::to_string(i),
                    place.label + ": " + Member_Name(name) + " names no " + std::string(what) +
                        " of the file's " + std::to_string(bound));
    values.push_back(item.get<std::uint64_t>());
  }
  return true;
}

// The node's own transform, in row vectors: its matrix (glTF's column-major
// order is the row-major order of the row-vector form), or scale, then
// rotation, then translation.
bool Node_Transform(const GltfPlace& node, Matrix4& transform, GltfProblem& problem) {
  bool present = false;
  double matrix[16] = {};
  if (!Reals_Member(node, "matrix", matrix, present, problem)) return false;
  // A matrix takes precedence: translation, rotation and scale are then neither read nor checked.
  if (present) {
    // Copied index for index, so the translation lands in 12 to 14. Whatever the file gives at 3,
    // 7, 11 and 15 is replaced below.
    for (std::size_t i = 0; i < 16; ++i)
      transform[i] = matrix[i];
    // A node's transform is affine: its last column is (0, 0, 0, 1).
    transform[3] = transform[7] = transform[11] = 0;
    transform[15] = 1;
    return true;
  }
  // These defaults make the identity; Reals_Member leaves them in place for members that are
  // absent.
  double t[3] = {0, 0, 0};
  double q[4] = {0, 0, 0, 1};
  double s[3] = {1, 1, 1};
  if (!Reals_Member(node, "translation", t, present, problem) ||
      !Reals_Member(node, "rotation", q, present, problem) ||
      !Reals_Member(node, "scale", s, present, problem))
    return false;
  // Dividing by the length lets a quaternion of any other size serve: (0, 0, 0, 2) turns nothing,
  // like (0, 0, 0, 1). Reals_Member has already bounded the numbers, so the squares neither
  // overflow nor vanish, and the length is 0 only when all four are.
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (length == 0)
    return Refuse(problem, node.pointer + "/rotation",
                  node.label + ": \"rotation\" is not a rotation: all four numbers are 0");
  const double x = q[0] / length;
  const double y = q[1] / length;
  const double z = q[2] / length;
  const double w = q[3] / length;
  // The rotation's matrix for column vectors, r[row][column].
  const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                          {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                          {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  transform = Identity4;
  // r is read transposed, since it is written for column vectors, and row i takes scale i, so
  // scaling comes before rotation. With a quarter turn about z and a scale of 2 on x, row 0 is (0,
  // 2, 0): the point (1, 0, 0) goes to (0, 2, 0).
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      transform[4 * i + j] = s[i] * r[j][i];
  for (std::size_t j = 0; j < 3; ++j)
    transform[12 + j] = t[j];
  return true;
}

}  // namespace

bool Mesh_Instances(const GltfDocument& document, std::vector<MeshInstance>& instances,
                    GltfProblem& problem) {
  instances.clear();
  const std::uint64_t nodeCount = Item_Count(document, "nodes");
  const std::uint64_t meshCount = Item_Count(document, "meshes");
  const std::uint64_t sceneCount = Item_Count(document, "scenes");
  // The empty pointer makes a refusal of the member "scene" point to "/scene".
  const GltfPlace root{document.root, "", "the file"};
  std::optional<std::uint64_t> sceneIndex;
  if (!Whole_Member(root, "scene", UINT32_MAX, sceneIndex, problem)) return false;
  // Only a file with neither a scene index nor any scenes takes this path, and its nodes are not
  // checked. An index given without scenes is refused by Item below; scenes without an index mean
  // scene 0.
  if (!sceneIndex && sceneCount == 0) {
    for (std::uint64_t m = 0; m < meshCount; ++m)
      instances.push_back(MeshInstance{m, Identity4, "/meshes/" + std::to_string(m)});
    return true;
  }
  const std::optional<GltfPlace> scene =
      Item(document, "scenes", "scene", sceneIndex.value_or(0), "/scene", problem);
  if (!scene) return false;

  // Each node's parent, from every node's children: a tree has one at most.
  std::vector<std::uint64_t> parent(nodeCount, none);
  std::vector<std::vector<std::uint64_t>> children(nodeCount);
  for (std::uint64_t n = 0; n < nodeCount; ++n) {
    const std::optional<GltfPlace> node = Item(document, "nodes", "node", n, "", problem);
    if (!node || !Indices_Member(*node, "children", nodeCount, "node", children[n], problem))
      return false;
    for (std::size_t i = 0; i < children[n].size(); ++i) {
      const std::uint64_t child = children[n][i];
      // A child listed twice by the same node is refused here too. A node that lists itself may
      // pass, and is caught as a cycle below.
      if (parent[child] != none)
        return Refuse(problem, node->pointer + "/children/" + std::to_string(i),
                      "node " + std::to_string(child) + " is a child of both node " +
                          std::to_string(parent[child]) + " and node " + std::to_string(n));
      parent[child] = n;
    }
  }
  // A cycle: a walk up the parents that comes back to where it began.
  std::vector<std::uint8_t> state(nodeCount, 0);  // 0 unknown, 1 on this walk, 2 reaches a root
  for (std::uint64_t n = 0; n < nodeCount; ++n) {
    std::uint64_t at = n;
    // The walk stops at a root, at a node already cleared (2) or at one marked on this same walk
    // (1), which means a cycle. If nodes 0 and 1 are each other's child, the walk from 0 marks
    // both and returns to 0.
    while (at != none && state[at] == 0) {
      state[at] = 1;
      at = parent[at];
    }
    if (at != none && state[at] == 1)
      return Refuse(
          problem, "/nodes/" + std::to_string(at),
          "node " + std::to_string(at) + " is its own ancestor: the node tree has a cycle");
    // Clears the nodes just marked, so that a later walk meeting them doesn't take them for a
    // cycle. Each node is marked only once, which keeps the whole check linear.
    for (at = n; at != none && state[at] == 1; at = parent[at])
      state[at] = 2;
  }

  std::vector<std::uint64_t> roots;
  if (!Indices_Member(*scene, "nodes", nodeCount, "node", roots, problem)) return false;
  std::vector<bool> listed(nodeCount, false);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const std::uint64_t r = roots[i];
    const std::string at = scene->pointer + "/nodes/" + std::to_string(i);
    if (parent[r] != none)
      return Refuse(problem, at,
                    scene->label + " lists node " + std::to_string(r) +
                        " as a root, but it is a child of node " + std::to_string(parent[r]));
    // A root listed twice would put its whole subtree in the scene twice.
    if (listed[r])
      return Refuse(problem, at, scene->label + " lists node " + std::to_string(r) + " twice");
    listed[r] = true;
  }

  struct Visit {
    std::uint64_t node;
    Matrix4 parentToScene;
  };
  std::vector<Visit> stack;
  // Pushed last to first, so that roots are popped in the file's order: for [3, 5], node 3 comes
  // off first.
  for (auto r = roots.rbegin(); r != roots.rend(); ++r)
    stack.push_back(Visit{*r, Identity4});
  while (!stack.empty()) {
    // Copied before the pop, because the entry is gone afterwards and the pushes below may move
    // the stack's storage.
    const Visit visit = stack.back();
    stack.pop_back();
    const std::optional<GltfPlace> node = Item(document, "nodes", "node", visit.node, "", problem);
    if (!node) return false;
    Matrix4 local{};
    if (!Node_Transform(*node, local, problem)) return false;
    Matrix4 toScene{};
    // With row vectors the left factor applies first: the node's own transform, then the one
    // gathered from its parents.
    Mat_Mult(local, visit.parentToScene, toScene, 4, 4, 4);
    // Tested at every node visited, with or without a mesh, before the product is handed on to its
    // children.
    if (!In_Model_Range(toScene))
      return Refuse(problem, node->pointer,
                    node->label +
                        ": its transform and its parents' together have a factor out "
                        "of range: " +
                        std::string(realRange));
    std::optional<std::uint64_t> mesh;
    if (!Whole_Member(*node, "mesh", UINT32_MAX, mesh, problem)) return false;
    // A node without a mesh adds no instance but still passes its transform down.
    if (mesh) {
      if (*mesh >= meshCount)
        return Refuse(problem, node->pointer + "/mesh",
                      "no mesh " + std::to_string(*mesh) + ": the file has " +
                          Counted(meshCount, "mesh", "meshes"));
      instances.push_back(MeshInstance{*mesh, toScene, node->pointer});
    }
    for (auto c = children[visit.node].rbegin(); c != children[visit.node].rend(); ++c)
      stack.push_back(Visit{*c, toScene});
  }
  return true;
}
