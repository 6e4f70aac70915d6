// The store as the program has it, with graphics on a VGA display in
// memory, for building models into it.
#pragma once

#include <forward_list>
#include <iterator>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "models/build_model.h"
#include "platform/memory_display.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/support/memory_graphics.h"

template <typename T>
std::size_t Length(const std::forward_list<T>& list) {
  return static_cast<std::size_t>(std::distance(list.begin(), list.end()));
}

// The store as the program has it, graphics on a VGA display in memory.
class ModelBuildTest : public testing::Test {
 protected:
  void SetUp() override {
    Reset_Graphics();
    Reset_View();
    Set_Hidden_Painter(nullptr);
    Init_Store();
    Start_Memory_Graphics(display_);
    Set_Window(2.0);
    Set_Viewpoint(0, 0, 30);
  }
  void TearDown() override { Stop_Memory_Graphics(); }

  SceneObject& Build(const Model& model) {
    SceneObject* obj = nullptr;
    Create_Object(obj);
    Build_Model(model);
    Use_Default_Object();
    return *obj;
  }

  MemoryDisplay display_{"vga"};
};
