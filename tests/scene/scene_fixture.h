// The library as the program starts it: the store made before graphics
// start, then graphics on a 640 x 480 display in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/memory_display.h"
#include "scene/build.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "tests/support/memory_graphics.h"

class SceneTest : public MemoryGraphicsTest {
 protected:
  // The store is made before graphics start, as the program does, so that the
  // default object takes the line settings in force then: (0, 0, 0).
  void SetUp() override {
    Reset_Graphics();
    Reset_View();
    Set_Hidden_Painter(nullptr);
    Init_Store();
    Start_Memory_Graphics(display_);
  }
  void TearDown() override {
    Stop_Memory_Graphics();
    Set_Hidden_Painter(nullptr);
  }

  // Parallel projection, ten pixels per world unit, centre at the top left:
  // the world point (x, y, z) lands on pixel (10 x, -10 y) at depth 30 - z.
  // Wire_Frame stays as it is.
  static void Use_Pixel_Grid() {
    Set_Modes(!View().Wire_Frame, false);
    Set_Window(64.0);
    Set_Centre(0, 0);
    Set_Viewpoint(0, 0, 30);
  }
  // The world point that the pixel grid puts on pixel (px, py), at z.
  static Vec3 At_Pixel(int px, int py, Real z = 0) { return {px / 10.0, -py / 10.0, z}; }

  static int Pixel(int x, int y) { return Screen().Pixel(Screen().activePage, x, y); }

  // Every pixel of the active page that is not the background.
  static std::vector<PointType> Lit_Pixels() {
    std::vector<PointType> lit;
    const Framebuffer& screen = Screen();
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        if (screen.Pixel(screen.activePage, x, y) != 0) lit.push_back({x, y});
      }
    }
    return lit;
  }
};

template <typename T>
std::size_t Length(const std::forward_list<T>& list) {
  return static_cast<std::size_t>(std::distance(list.begin(), list.end()));
}

// Every edge of v's ring, in ring order.
inline std::vector<const Edge*> Ring_Of(const Vertex& v) {
  std::vector<const Edge*> ring;
  for (const Edge* e = v.firstEdge; e != nullptr; e = e->end1 == &v ? e->nextAt1 : e->nextAt2) {
    ring.push_back(e);
  }
  return ring;
}
