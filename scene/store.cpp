#include "scene/store.h"

#include <cassert>

namespace {

// The store's globals. The default object is never deleted, so both
// pointers stay valid from Init_Store on.
struct StoreModule {
  ObjectList objects;  // newest first; the default object last
  SceneObject* current = nullptr;
  SceneObject* defaultObject = nullptr;
};

StoreModule store;

}  // namespace

const ObjectList& Object_List() {
  return store.objects;
}

SceneObject& Current_Object() {
  assert(store.current != nullptr && "Init_Store runs before the store is used");
  return *store.current;
}

SceneObject& Default_Object() {
  assert(store.defaultObject != nullptr && "Init_Store runs before the store is used");
  return *store.defaultObject;
}

void Init_Store() {
  store = StoreModule{};
  Create_Object(store.defaultObject);
}

void Create_Object(SceneObject*& obj) {
  store.objects.push_front(std::make_unique<SceneObject>());
  obj = store.objects.front().get();
  // A new object is drawn in the line settings in force when it is made.
  GetLineSettings(obj->lineSettings);
  store.current = obj;
}

void Use_Default_Object() {
  store.current = store.defaultObject;
}

void Delete_Object(SceneObject*& obj) {
  // The default object stays for the whole run: the store falls back to it,
  // so it is never released, whoever asks.
  if (obj == store.defaultObject) {
    obj = nullptr;
    return;
  }
  if (obj == store.current) store.current = store.defaultObject;
  auto before = store.objects.before_begin();
  for (auto it = store.objects.begin(); it != store.objects.end(); before = it, ++it) {
    if (it->get() == obj) {
      store.objects.erase_after(before);
      break;
    }
  }
  obj = nullptr;
}

void Empty_Object(SceneObject& obj) {
  const LineSettingsType lineSettings = obj.lineSettings;
  obj = SceneObject{};
  obj.lineSettings = lineSettings;
  store.current = &obj;
}

void Set_Object_Style(SceneObject& obj, std::uint8_t lineStyle, std::uint8_t pattern,
                      std::uint8_t thickness) {
  obj.lineSettings = {lineStyle, pattern, thickness};
}
