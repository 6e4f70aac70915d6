// Creating, restyling and deleting objects; the store's start.
#include "scene/store.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/build.h"
#include "scene_fixture.h"

namespace {

using StoreTest = SceneTest;

// The list owns the objects. These plain pointers are for comparing identity and order only.
std::vector<const SceneObject*> Objects_In_Order() {
  std::vector<const SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  return objects;
}

// The fixture calls Init_Store before it starts graphics, which is why all three settings are 0.
TEST_F(StoreTest, StartsWithTheEmptyDefaultObjectCurrent) {
  EXPECT_EQ(Objects_In_Order(), std::vector<const SceneObject*>{&Default_Object()});
  EXPECT_EQ(&Current_Object(), &Default_Object());
  // Made before graphics start, it has the settings of that moment.
  const LineSettingsType& settings = Default_Object().lineSettings;
  EXPECT_EQ(settings.lineStyle, 0);
  EXPECT_EQ(settings.upattern, 0);
  EXPECT_EQ(settings.thickness, 0);
}

// The style is set before Create_Object, because the object takes its settings when it is made.
TEST_F(StoreTest, ANewObjectIsEmptyFirstAndCurrentWithTheLineSettingsInForce) {
  SetLineStyle(dashedLine, 0, 3);
  SceneObject* obj = nullptr;
  Create_Object(obj);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->vertices.empty());
  EXPECT_TRUE(obj->edges.empty());
  EXPECT_TRUE(obj->polygons.empty());
  for (const auto& chain : obj->lookup)
    EXPECT_TRUE(chain.empty());
  // The empty box is inverted: its minimum 2000 lies above its maximum -1, so it covers no pixel.
  EXPECT_EQ(obj->box.minX, 2000);
  EXPECT_EQ(obj->box.maxX, -1);
  EXPECT_EQ(obj->box.minY, 2000);
  EXPECT_EQ(obj->box.maxY, -1);
  EXPECT_EQ(obj->lineSettings.lineStyle, dashedLine);
  EXPECT_EQ(obj->lineSettings.thickness, 3);
  EXPECT_EQ(Object_List().front().get(), obj);
  EXPECT_EQ(&Current_Object(), obj);
  Use_Default_Object();
  EXPECT_EQ(&Current_Object(), &Default_Object());
}

// Each new object goes in front, so the default object, made first by Init_Store, stays last.
TEST_F(StoreTest, TheListRunsNewestFirst) {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  SceneObject* c = nullptr;
  Create_Object(a);
  Create_Object(b);
  Create_Object(c);
  EXPECT_EQ(Objects_In_Order(), (std::vector<const SceneObject*>{c, b, a, &Default_Object()}));
}

// Emptied in place, a solid built again keeps its place in the list.
TEST_F(StoreTest, EmptyingKeepsThePlaceAndTheLineSettings) {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  Create_Object(a);
  Add_Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  Set_Object_Style(*a, dashedLine, 0, 1);
  // Makes b current and puts it ahead of a, so the checks below can tell whether Empty_Object
  // moves a in the list and whether it makes a current again.
  Create_Object(b);
  Empty_Object(*a);
  EXPECT_TRUE(a->vertices.empty());
  EXPECT_TRUE(a->edges.empty());
  EXPECT_TRUE(a->polygons.empty());
  for (const auto& chain : a->lookup)
    EXPECT_TRUE(chain.empty());
  EXPECT_EQ(a->box, ScreenBox{});
  EXPECT_EQ(a->lineSettings.lineStyle, dashedLine);
  EXPECT_EQ(&Current_Object(), a);
  EXPECT_EQ(Objects_In_Order(), (std::vector<const SceneObject*>{b, a, &Default_Object()}));
}

// Deleting the current object makes the default object current, not a neighbour: without solid 2
// the list is 1, 0, default. Deleting another one leaves solid 2 current.
TEST_F(StoreTest, Deleting) {
  enum Target { Oldest, Middle, Newest, Null, AlreadyDeleted, TheDefault };
  struct Case {
    std::string name;
    Target target;
    std::vector<int> remaining;  // of the solids 0, 1, 2; -1 is the default object
    int current;                 // the current object afterwards, numbered so
  };
  // Solid 2, made last, is current before each deletion.
  const std::vector<Case> cases = {
      {"the current one, first in the list", Newest, {1, 0, -1}, -1},
      {"one in the middle", Middle, {2, 0, -1}, 2},
      {"the oldest solid", Oldest, {2, 1, -1}, 2},
      {"a null reference", Null, {2, 1, 0, -1}, 2},
      {"one deleted before", AlreadyDeleted, {2, 0, -1}, 2},
      {"the default object, which stays", TheDefault, {2, 1, 0, -1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a store that holds only the default object, so one case's deletions
    // cannot reach the next.
    Init_Store();
    SceneObject* solids[3] = {};
    for (SceneObject*& solid : solids)
      Create_Object(solid);
    // Delete_Object sets the pointer it is given to null, so the addresses are kept here for the
    // comparisons afterwards.
    SceneObject* const made[3] = {solids[0], solids[1], solids[2]};
    SceneObject* target = nullptr;
    switch (c.target) {
      case Oldest:
        target = solids[0];
        break;
      case Middle:
        target = solids[1];
        break;
      case Newest:
        target = solids[2];
        break;
      case Null:
        break;
      case AlreadyDeleted: {
        // Deleted through a copy, so made[1] still holds the old address. The second deletion gets
        // that stale address and must change nothing further.
        SceneObject* first = solids[1];
        Delete_Object(first);
        target = made[1];
        break;
      }
      case TheDefault:
        target = &Default_Object();
        break;
    }
    Delete_Object(target);
    // Holds in every case, even for the default object, which stays in the list while the caller's
    // pointer is cleared.
    EXPECT_EQ(target, nullptr);
    std::vector<const SceneObject*> expected;
    for (int i : c.remaining)
      expected.push_back(i < 0 ? &Default_Object() : made[i]);
    EXPECT_EQ(Objects_In_Order(), expected);
    EXPECT_EQ(&Current_Object(), c.current < 0 ? &Default_Object() : made[c.current]);
  }
}

TEST_F(StoreTest, ObjectStyleIsStoredAndDrawsNothing) {
  SceneObject* obj = nullptr;
  Create_Object(obj);
  Set_Object_Style(*obj, dashedLine, 7, 1);
  EXPECT_EQ(obj->lineSettings.lineStyle, dashedLine);
  EXPECT_EQ(obj->lineSettings.upattern, 7);
  EXPECT_EQ(obj->lineSettings.thickness, 1);
  LineSettingsType inForce;
  GetLineSettings(inForce);
  // Styling an object must leave the graphics' own line settings alone; a dashed style here would
  // carry over into later drawing.
  EXPECT_NE(inForce.lineStyle, dashedLine);
  EXPECT_TRUE(Lit_Pixels().empty());
}

// SetUp has already made the store once; this second call comes while graphics are running.
TEST_F(StoreTest, InitStoreEmptiesTheStoreAgain) {
  SceneObject* obj = nullptr;
  Create_Object(obj);
  Init_Store();
  EXPECT_EQ(Objects_In_Order(), std::vector<const SceneObject*>{&Default_Object()});
  EXPECT_EQ(&Current_Object(), &Default_Object());
}

}  // namespace
