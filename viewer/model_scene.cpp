/*
 * Builds models into store objects reached through table slots, choosing each one's two face
 * styles first because styles apply to the faces added next.
 */
#include "viewer/model_scene.h"

#include "models/build_model.h"
#include "scene/store.h"
#include "viewer/object_table.h"

void Build_Models(std::span<const Model> models) {
  for (std::size_t i = 0; i < models.size(); ++i) {
    ObjectSlot& slot = Object_Table()[i + 1];
    const int number = static_cast<int>(i + 1);
    Create_Object(slot.solid);
    Set_Styles(2 * number - 1, 2 * number);
    Build_Model(models[i]);
    slot.position = models[i].centre;
    slot.name = models[i].name;
  }
}

void Rebuild_Model(int index, const Model& model) {
  ObjectSlot& slot = Object_Table()[static_cast<std::size_t>(index)];
  // The slot must already hold a solid; emptying it leaves the slot's pointer as it was.
  Empty_Object(*slot.solid);
  Set_Styles(2 * index - 1, 2 * index);
  Build_Model(model);
  slot.position = model.centre;
  Use_Default_Object();
}
