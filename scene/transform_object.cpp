#include "geometry/transform.h"
#include "scene/store.h"

void Move_Object(SceneObject& obj, Real dx, Real dy, Real dz) {
  for (Vertex& v : obj.vertices) {
    v.world.x = v.world.x + dx;
    v.world.y = v.world.y + dy;
    v.world.z = v.world.z + dz;
  }
}

// The arguments are copies, so they may name a vertex that the loop rewrites.
void Rotate_Object(SceneObject& obj, Vec3 angles, Vec3 centre, Vec3 shift) {
  Matrix3 linear{};
  Vec3 offset;
  Object_Rotation(angles, centre, shift, linear, offset);
  for (Vertex& v : obj.vertices)
    v.world = Transform_Point(v.world, linear, offset);
}
