// The single view state of the library and the projection of points.
//
// World space is right-handed; in the start view x points right, y up and z
// towards the viewer. Projected points are (screen x, screen y, depth): x and
// y in viewport pixels (y down), not yet truncated; depth in world units
// along the view direction, negative behind the eye.
#pragma once

#include <cstdint>

#include "matrix.h"

struct ViewState {
  bool Wire_Frame = true;   // false: redraws remove hidden lines
  Vec3 Eye_Pos{0, 0, 0};    // world
  Vec3 View_Dir{0, 0, -1};  // world direction; any non-zero length
  Vec3 View_Up{0, 1, 0};    // world direction; not parallel to View_Dir
  Real Window_Width = 1.0;  // world units at depth 1.0 (perspective) or in all
  int Centre_X = 0;         // viewport pixels where the view axis meets the screen
  int Centre_Y = 0;
  bool Perspective = true;
  Matrix3 View_Matrix{};       // derived: linear part of the view transform
  Vec3 View_Offset{};          // derived: its translation
  bool View_Changed = true;    // the derived fields are stale
  std::uint8_t Pattern_1 = 1;  // face style of side 1 and 2: fill pattern, colour
  std::uint8_t Colour_1 = 15;
  std::uint8_t Pattern_2 = 1;
  std::uint8_t Colour_2 = 15;
};

// The library's view state; only the operations below change it.
const ViewState& View();
// Back to the initial values (part of the library's start-up initialisation).
void Reset_View();

void Set_Viewpoint(Real x, Real y, Real z);
void Set_Centre(int x, int y);  // viewport pixels; does not mark the view changed
void Set_Window(Real width);
void Set_Modes(bool hidden, bool perspective);
void Set_Face_Style(std::uint8_t pattern1, std::uint8_t colour1, std::uint8_t pattern2,
                    std::uint8_t colour2);

// View_Dir := dir and View_Up := up (world directions), marking the view
// changed: the one way the eye is turned (Set_View_Angles, Turn_View).
void Set_View_Orientation(const Vec3& dir, const Vec3& up);

// Recomputes View_Matrix and View_Offset from the view state and the graphics
// state (aspect ratio, viewport, which it sets again with clipping on).
void Compute_View();
// Replaces the world point p by its projected form; recomputes the view first
// when it has changed.
void Project_Point(Vec3& p);
