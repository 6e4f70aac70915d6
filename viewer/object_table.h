// The viewer's table of selectable entries (the viewpoint and the five
// solids) and its table of face styles.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "geometry/matrix.h"
#include "models/model.h"
#include "scene/store.h"

// One selectable entry of the object table.
struct ObjectSlot {
  std::string name;  // shown in the status line; "Hemisphere" is the longest
  // World coordinates: the eye for entry 0, else the point the solid turns
  // about, which follows the solid when it is moved.
  Vec3 position;
  SceneObject* solid = nullptr;  // owned by the object store; null for entry 0
};

// The fill pattern and colour of one side of a face.
struct FaceStyle {
  std::int16_t pattern = 0;
  std::int16_t colour = 0;
};

inline constexpr int slotCount = 6;  // entry 0 is the viewpoint, 1..5 the solids
inline constexpr int viewpointSlot = 0;
inline constexpr int styleCount = 12;  // styles are numbered 1..12

// Entries 0..5.
std::array<ObjectSlot, slotCount>& Object_Table();
// Style k, for k from 1 to 12.
const FaceStyle& Style_Table(int k);

// Fills the twelve styles from the highest colour number of the graphics
// mode: colours run 1..maxColour, and each time they wrap the fill pattern
// moves on (1..11, then 1 again).
void Fill_Style_Table(int maxColour);
// Style a for side 1 of the faces added next (and their edges and corners),
// style b for side 2.
void Set_Styles(int a, int b);

// The models the scene is built of, in slots 1 to k; none for the built-in
// scene. The caller keeps them alive while the scene is in use.
void Use_Models(std::span<const Model> models);
std::span<const Model> Scene_Models();
// The slots that hold a solid: 1 to this (5 for the built-in scene).
int Solid_Count();

// Empty entries and styles, no models, as before the first start: for each
// run and tests.
void Reset_Object_Table();
