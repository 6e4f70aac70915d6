/*
 * Answers a program's requests for keys from a queue of scripted steps. Take_Key, Key_Waiting and
 * Wait_For_Key all go through Feed, which plays pointer steps into keys_ until a key is pending
 * there or a Key step heads the script. Keys made by the pointer are therefore used up before the
 * script goes on. When it runs out with nothing pending, the three throw ScriptEnded instead of
 * waiting.
 */
#include "platform/memory_display.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/keyboard.h"
#include "platform/pointer_keys.h"

MemoryDisplay::MemoryDisplay(std::string_view adapter) : adapter_(Find_Adapter(adapter)) {
  // A misspelt name would look like a machine without graphics; say so instead.
  if (adapter_ == nullptr && adapter != "none") {
    throw std::invalid_argument("unknown adapter '" + std::string(adapter) + "'");
  }
}

void MemoryDisplay::Push_Keys(std::string_view bytes) {
  for (const char c : bytes)
    Push_Key(static_cast<unsigned char>(c));
}

void MemoryDisplay::Push_Key(unsigned char key) {
  script_.push_back({ScriptInput::Kind::Key, key, 0});
}

void MemoryDisplay::Push_Inputs(std::span<const ScriptInput> inputs) {
  script_.insert(script_.end(), inputs.begin(), inputs.end());
}

const Adapter* MemoryDisplay::Detect() {
  return adapter_;
}

bool MemoryDisplay::Open(const Framebuffer& /*screen*/) {
  Clear_Keys(keys_);
  open_ = true;
  return true;
}

void MemoryDisplay::Close() {
  open_ = false;
}

unsigned char MemoryDisplay::Take_Key(Framebuffer& screen) {
  if (Feed(screen, nullptr) == Fed::End) throw ScriptEnded{};
  screen.visualDirty = false;  // the page is "shown": it stays in memory
  if (Key_Pending(keys_)) return Take_Byte(keys_);
  // With nothing pending in keys_, Feed's answer means that a Key step heads the script; Feed
  // leaves it there, so it is taken off here.
  const auto key = static_cast<unsigned char>(script_.front().x);
  script_.pop_front();
  return key;
}

bool MemoryDisplay::Key_Waiting(Framebuffer& screen) {
  if (Feed(screen, nullptr) == Fed::End) throw ScriptEnded{};
  screen.visualDirty = false;
  return true;
}

bool MemoryDisplay::Wait_For_Key(Framebuffer& screen, KeyWaitWatch& watch) {
  const Fed fed = Feed(screen, &watch);
  if (fed == Fed::End) throw ScriptEnded{};
  screen.visualDirty = false;
  return fed == Fed::Key;
}

void MemoryDisplay::Set_Drag_Sense(DragSense sense) {
  Set_Sense(keys_, sense);
}

MemoryDisplay::Fed MemoryDisplay::Feed(const Framebuffer& screen, KeyWaitWatch* watch) {
  while (!Key_Pending(keys_)) {
    if (script_.empty()) return Fed::End;
    ScriptInput& next = script_.front();
    switch (next.kind) {
      case ScriptInput::Kind::Key:
        return Fed::Key;
      case ScriptInput::Kind::Look:
        // Off the script before the watch is asked, so that a wait ended by it does not meet the
        // same Look again.
        script_.pop_front();
        if (watch != nullptr && watch->Look()) return Fed::Watch;
        continue;
      case ScriptInput::Kind::Press:
        pointerX_ = screen.width / 2.0;
        pointerY_ = screen.height / 2.0;
        Pointer_Down(keys_, pointerX_, pointerY_, true);
        break;
      case ScriptInput::Kind::Move:
        pointerX_ += next.x;
        pointerY_ += next.y;
        Pointer_Move(keys_, pointerX_, pointerY_);
        break;
      case ScriptInput::Kind::Glide:
        Glide_Step(next);
        // At 0 the glide has arrived, or was (0, 0), and leaves the script. An unfinished one
        // stays in front, so that a later Feed resumes it if a key came of it.
        if (glided_ != 0) continue;  // more of it to come
        break;
      case ScriptInput::Kind::Release:
        Pointer_Up(keys_);
        break;
      case ScriptInput::Kind::Wheel:
        Wheel_Turned(keys_, next.x);
        break;
    }
    script_.pop_front();
  }
  return Fed::Key;
}

// One pixel further along the glide's line; glided_ is back at 0 once the
// pointer has arrived.
void MemoryDisplay::Glide_Step(ScriptInput& glide) {
  const int steps = std::max(std::abs(glide.x), std::abs(glide.y));
  if (glided_ == 0) {
    glideFromX_ = pointerX_;
    glideFromY_ = pointerY_;
  }
  if (steps == 0) return;
  ++glided_;
  // Reckoned from the start, so rounding does not build up. With (64, 16), steps is 64: after 32
  // of them the pointer is 32 right and 8 down, which in a drag with nothing owed makes one Right
  // key and pauses the glide.
  pointerX_ = glideFromX_ + static_cast<double>(glide.x) * glided_ / steps;
  pointerY_ = glideFromY_ + static_cast<double>(glide.y) * glided_ / steps;
  Pointer_Move(keys_, pointerX_, pointerY_);
  if (glided_ == steps) glided_ = 0;
}

void MemoryDisplay::Record(std::string_view call) {
  if (listener_ != nullptr) listener_->Take_Call(call);
  if (recording_) calls_.emplace_back(call);
}
