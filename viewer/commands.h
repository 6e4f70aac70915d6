// Moving and rotating an entry of the object table, and the arrow and page
// keys that do it. Nothing here draws: the key loop erases and redraws.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/matrix.h"

// Adds (dx, dy, dz) to entry index's position (world units, along the world
// axes) and moves its solid, or the eye for entry 0, by as much.
void Move_Slot(std::int16_t index, Real dx, Real dy, Real dz);
// Turns entry index's solid about its position, or for entry 0 the view
// direction in the eye's own frame. Angles in radians about x, y and z.
void Rotate_Slot(std::int16_t index, Real ax, Real ay, Real az);

// What one arrow or page key does: a move, or in rotate mode a turn.
struct ArrowKey {
  std::uint8_t scanCode;
  Vec3 move;       // world units, in move mode
  bool turns;      // in rotate mode it turns (else it moves there too)
  Vec3 turnSteps;  // in rotate mode, in steps: -1, 0 or +1 about x, y, z
};

// The key table entry of a scan code; none for any other key.
std::optional<ArrowKey> Find_Arrow_Key(std::uint8_t scanCode);
// Moves or rotates entry index as the key table says for scanCode; any
// other scan code does nothing.
void Apply_Arrow_Key(std::uint8_t scanCode, std::int16_t index, bool rotateMode, Real step);
