// The viewer's own start on a display in memory, for tests and benchmarks that
// need the demo scene as the program shows it.
#pragma once

#include <span>
#include <vector>

#include "models/model.h"
#include "platform/memory_display.h"
#include "scene/store.h"

// Graphics reset and started on display, the library initialised, the screen
// laid out and the scene built and drawn, as the program starts: the demo
// scene, or the models (kept alive by the caller).
void Start_Viewer(MemoryDisplay& display, std::span<const Model> models = {});

// Every object of the store, in list order, as Redraw_All draws them.
std::vector<SceneObject*> Scene_Objects();
