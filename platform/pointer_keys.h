// Drags and the wheel as arrow and page keys, into the keyboard buffer that
// the keys go through, so that they are carried out exactly as typed keys
// are. Positions and travel are in page pixels (a 640 x 480 page whatever the
// size of what shows it); each display turns its own events into these.
//
// A drag with the primary button gives one arrow for every dragKeyPixels of
// travel along x or y, the remainder carried on: Right for travel to the
// right, Up for travel upwards, which move or turn an object so that the
// picture follows the pointer; taken with the eye selected they become the
// opposite arrows, since the eye must go the other way for that. A wheel
// notch away from the user gives Page Up, one towards the user Page Down.
#pragma once

#include <cstddef>

#include "platform/key_buffer.h"

inline constexpr double dragKeyPixels = 32;
// Keys of the pointer waiting at most: a slow redraw never leaves a drag
// running on after the hand has stopped, and typed keys always find room.
inline constexpr std::size_t pointerKeysWaiting = 2;

// The primary button pressed at (x, y); a press beside the picture (the bars
// around it) starts no drag.
void Pointer_Down(KeyBuffer& buffer, double x, double y, bool onPicture);
// The pointer now at (x, y): with a drag held, its travel since the last
// position is owed, and given as keys while fewer than pointerKeysWaiting of
// the pointer's wait; what is owed beyond that is dropped.
void Pointer_Move(KeyBuffer& buffer, double x, double y);
// The button released, or the display lost the focus: the drag ends and
// the travel owed is dropped. Keys already given stay.
void Pointer_Up(KeyBuffer& buffer);
// The wheel turned by notches (away from the user positive; fractions add
// up), one page key a whole notch, under the same bound on waiting keys.
void Wheel_Turned(KeyBuffer& buffer, double notches);
// Which way the next drag arrows taken go (the key loop's selection).
void Set_Sense(KeyBuffer& buffer, DragSense sense);
