/*
 * Puts the viewer into a fresh state on a given display and lists its objects.
 */
#include "tests/support/viewer_start.h"

#include "hidden/library.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "viewer/object_table.h"
#include "viewer/screen.h"

void Start_Viewer(MemoryDisplay& display, std::span<const Model> models) {
  Reset_Graphics();
  Use_Display(display);
  Reset_Object_Table();
  Reset_Screen();
  Use_Models(models);
  Init_Library();
  Init_Screen();
}

std::vector<SceneObject*> Scene_Objects() {
  // The pointers are borrowed: Object_List keeps ownership, so they last only as long as its
  // objects.
  std::vector<SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  return objects;
}
