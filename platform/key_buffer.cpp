/*
 * Queues key strokes and hands them out as single bytes, in the order scan code due, quit request,
 * oldest key. Key_Down and Key_Up fill and prune the queue; Take_Byte empties it and must follow a
 * true Key_Pending.
 */
#include "platform/key_buffer.h"

#include <algorithm>
#include <cassert>

#include "platform/keyboard.h"

namespace {

unsigned char Opposite_Arrow(unsigned char scanCode) {
  switch (scanCode) {
    case scanUp:
      return scanDown;
    case scanDown:
      return scanUp;
    case scanLeft:
      return scanRight;
    case scanRight:
      return scanLeft;
    default:
      return scanCode;
  }
}

}  // namespace

bool Key_Down(KeyBuffer& buffer, KeyStroke stroke, int physicalKey, bool repeat) {
  // Pending includes a due scan code or quit request, so a repeat is dropped even when the queue
  // itself is empty.
  if (repeat && Key_Pending(buffer)) return false;
  if (buffer.keys.size() >= KeyBuffer::capacity) return false;
  buffer.keys.push_back({stroke, physicalKey, repeat});
  return true;
}

void Key_Up(KeyBuffer& buffer, int physicalKey) {
  std::erase_if(buffer.keys, [physicalKey](const QueuedKey& queued) {
    return queued.repeat && queued.physicalKey == physicalKey;
  });
}

void Request_Quit(KeyBuffer& buffer) {
  buffer.quitDue = true;
}

bool Key_Pending(const KeyBuffer& buffer) {
  return buffer.scanCodeDue.has_value() || buffer.quitDue || !buffer.keys.empty();
}

unsigned char Take_Byte(KeyBuffer& buffer) {
  if (buffer.scanCodeDue) {
    const unsigned char scanCode = *buffer.scanCodeDue;
    buffer.scanCodeDue.reset();
    return scanCode;
  }
  if (buffer.quitDue) {
    buffer.quitDue = false;
    return keyEscape;
  }
  assert(!buffer.keys.empty() && "Take_Byte needs a pending key");
  if (buffer.keys.empty()) return keyEscape;  // never read past the end
  const QueuedKey next = buffer.keys.front();
  buffer.keys.pop_front();
  if (next.stroke.extended) {
    // The direction is settled when the key is taken, so a change of sense also affects arrows
    // already queued: with the eye selected, a dragged scanUp comes out as scanDown.
    const bool opposite = next.followsDrag && buffer.sense == DragSense::Eye;
    buffer.scanCodeDue = opposite ? Opposite_Arrow(next.stroke.code) : next.stroke.code;
    return keyExtended;
  }
  return next.stroke.code;
}

void Clear_Keys(KeyBuffer& buffer) {
  // The sense is the program's, not a key: it stays.
  const DragSense sense = buffer.sense;
  buffer = KeyBuffer{};
  buffer.sense = sense;
}
