// The store as the program has it, with graphics on a VGA display in
// memory and the viewer's window and eye, for building models into it.
#pragma once

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "models/build_model.h"
#include "scene/store.h"
#include "tests/scene/scene_fixture.h"

class ModelBuildTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Set_Window(2.0);
    Set_Viewpoint(0, 0, 30);
  }

  SceneObject& Build(const Model& model) {
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Build_Model(model);
    Use_Default_Object();
    return *obj;
  }
};

// The normal the painter takes for a polygon, from its first three corners
// a, b, c: (a - b) x (c - b), pointing inwards for side 1 (world).
inline Vec3 First_Corners_Normal(const Polygon& q) {
  const Vec3& a = q.corners[0]->world;
  const Vec3& b = q.corners[1]->world;
  const Vec3& c = q.corners[2]->world;
  const Vec3 u{a.x - b.x, a.y - b.y, a.z - b.z};
  const Vec3 w{c.x - b.x, c.y - b.y, c.z - b.z};
  return {u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
}
