#include "platform/pointer_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"

namespace {

// Pointer keys have no physical key: no key-up can take them back.
constexpr int noPhysicalKey = -1;

std::size_t Pointer_Keys_Waiting(const KeyBuffer& buffer) {
  return static_cast<std::size_t>(std::count_if(buffer.keys.begin(), buffer.keys.end(),
                                                [](const QueuedKey& key) { return key.pointer; }));
}

// One key of the pointer, when fewer than pointerKeysWaiting of them wait
// and the buffer has room; false when it was not given.
bool Give(KeyBuffer& buffer, unsigned char scanCode, bool followsDrag) {
  if (Pointer_Keys_Waiting(buffer) >= pointerKeysWaiting) return false;
  if (buffer.keys.size() >= KeyBuffer::capacity) return false;
  QueuedKey key;
  key.stroke = {scanCode, true};
  key.physicalKey = noPhysicalKey;
  key.pointer = true;
  key.followsDrag = followsDrag;
  buffer.keys.push_back(key);
  return true;
}

// Whole steps of owed, towards zero; owed keeps what is left of a step.
int Whole_Steps(double& owed, double step) {
  const double steps = std::trunc(owed / step);
  owed -= steps * step;
  return static_cast<int>(std::min(std::fabs(steps), 1e9));
}

}  // namespace

void Pointer_Down(KeyBuffer& buffer, double x, double y, bool onPicture) {
  buffer.drag = PointerDrag{};
  if (!onPicture || !std::isfinite(x) || !std::isfinite(y)) return;
  buffer.drag.held = true;
  buffer.drag.x = x;
  buffer.drag.y = y;
}

void Pointer_Move(KeyBuffer& buffer, double x, double y) {
  PointerDrag& drag = buffer.drag;
  if (!drag.held || !std::isfinite(x) || !std::isfinite(y)) return;
  drag.owedX += x - drag.x;
  drag.owedY += y - drag.y;
  drag.x = x;
  drag.y = y;
  const bool right = drag.owedX > 0;
  const bool down = drag.owedY > 0;
  int alongX = Whole_Steps(drag.owedX, dragKeyPixels);
  int alongY = Whole_Steps(drag.owedY, dragKeyPixels);
  // Taken in turns, so that a quick diagonal drag that overruns the bound
  // still goes both ways; whatever is left over is dropped.
  while (alongX > 0 || alongY > 0) {
    bool given = false;
    if (alongX > 0) {
      given = Give(buffer, right ? scanRight : scanLeft, true);
      --alongX;
    }
    if (alongY > 0) {
      // Screen y grows downwards: travel down is the Down arrow.
      given = Give(buffer, down ? scanDown : scanUp, true) || given;
      --alongY;
    }
    if (!given) break;
  }
}

void Pointer_Up(KeyBuffer& buffer) {
  buffer.drag = PointerDrag{};
}

void Wheel_Turned(KeyBuffer& buffer, double notches) {
  if (!std::isfinite(notches)) return;
  buffer.wheelOwed += notches;
  const bool away = buffer.wheelOwed > 0;
  for (int steps = Whole_Steps(buffer.wheelOwed, 1.0); steps > 0; --steps) {
    if (!Give(buffer, away ? scanPageUp : scanPageDown, false)) break;
  }
}

void Set_Sense(KeyBuffer& buffer, DragSense sense) {
  buffer.sense = sense;
}
