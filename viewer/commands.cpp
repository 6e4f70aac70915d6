#include "viewer/commands.h"

#include <array>

#include "geometry/transform.h"
#include "geometry/view.h"
#include "platform/keyboard.h"
#include "scene/store.h"
#include "viewer/object_table.h"

namespace {

// The page keys move along z in both modes: Page Up away from the start eye.
constexpr std::array<ArrowKey, 6> arrowKeys = {{
    {scanUp, {0, 1, 0}, true, {-1, 0, 0}},
    {scanDown, {0, -1, 0}, true, {1, 0, 0}},
    {scanLeft, {-1, 0, 0}, true, {0, -1, 0}},
    {scanRight, {1, 0, 0}, true, {0, 1, 0}},
    {scanPageUp, {0, 0, -1}, false, {0, 0, 0}},
    {scanPageDown, {0, 0, 1}, false, {0, 0, 0}},
}};

// One step's worth of turn: -step, 0 or step exactly.
Real Turn(Real steps, Real step) {
  if (steps < 0) return -step;
  if (steps > 0) return step;
  return 0;
}

ObjectSlot& Slot(std::int16_t index) {
  return Object_Table()[static_cast<std::size_t>(index)];
}

}  // namespace

void Move_Slot(std::int16_t index, Real dx, Real dy, Real dz) {
  ObjectSlot& slot = Slot(index);
  slot.position = {slot.position.x + dx, slot.position.y + dy, slot.position.z + dz};
  if (index > viewpointSlot) {
    Move_Object(*slot.solid, dx, dy, dz);
  } else {
    Set_Viewpoint(slot.position.x, slot.position.y, slot.position.z);
  }
}

void Rotate_Slot(std::int16_t index, Real ax, Real ay, Real az) {
  if (index == viewpointSlot) {
    // The eye's frame has y pointing down and z forward: negating the x and
    // z angles makes the view turn the way the arrow points.
    Turn_View(-ax, ay, -az);
  } else {
    ObjectSlot& slot = Slot(index);
    Rotate_Object(*slot.solid, {ax, ay, az}, slot.position, {0, 0, 0});
  }
}

std::optional<ArrowKey> Find_Arrow_Key(std::uint8_t scanCode) {
  for (const ArrowKey& key : arrowKeys) {
    if (key.scanCode == scanCode) return key;
  }
  return std::nullopt;
}

void Apply_Arrow_Key(std::uint8_t scanCode, std::int16_t index, bool rotateMode, Real step) {
  const std::optional<ArrowKey> key = Find_Arrow_Key(scanCode);
  if (!key) return;
  if (rotateMode && key->turns) {
    Rotate_Slot(index, Turn(key->turnSteps.x, step), Turn(key->turnSteps.y, step),
                Turn(key->turnSteps.z, step));
  } else {
    Move_Slot(index, key->move.x, key->move.y, key->move.z);
  }
}
