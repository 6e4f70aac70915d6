// The two redraws. Their hidden-line path belongs to the remover, which sits
// above the store: it installs itself here once at start-up, so the store
// needs no include upwards.
#include <cassert>
#include <vector>

#include "geometry/view.h"
#include "scene/draw.h"

namespace {

struct RedrawModule {
  HiddenPainter painter = nullptr;
};

RedrawModule redraw;

void Paint_Hidden(std::span<SceneObject* const> objects) {
  assert(redraw.painter != nullptr && "Init_Library installs the hidden-line painter");
  if (redraw.painter != nullptr) redraw.painter(objects);
}

}  // namespace

void Set_Hidden_Painter(HiddenPainter painter) {
  redraw.painter = painter;
}

void Redraw_Object(SceneObject& obj) {
  if (View().Wire_Frame) {
    Draw_Object(obj);
    return;
  }
  SceneObject* const one[] = {&obj};
  Paint_Hidden(one);
}

void Redraw_All() {
  if (View().Wire_Frame) {
    // Newest first, so the default object comes last and its line settings
    // stay in force.
    for (const auto& obj : Object_List())
      Draw_Object(*obj);
    return;
  }
  std::vector<SceneObject*> objects;
  for (const auto& obj : Object_List())
    objects.push_back(obj.get());
  Paint_Hidden(objects);
}
