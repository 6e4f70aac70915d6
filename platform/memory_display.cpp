/*
 * Acts as a display whose keys come from a script queued in advance through Push_Keys and Push_Key
 * and consumed in order by Take_Key. Open and Close just set a flag. Record hands a call to the
 * listener, if one is set, and also stores it while recording_ is on.
 */
#include "platform/memory_display.h"

#include <stdexcept>
#include <string>

MemoryDisplay::MemoryDisplay(std::string_view adapter) : adapter_(Find_Adapter(adapter)) {
  // A misspelt name would look like a machine without graphics; say so instead.
  if (adapter_ == nullptr && adapter != "none") {
    throw std::invalid_argument("unknown adapter '" + std::string(adapter) + "'");
  }
}

void MemoryDisplay::Push_Keys(std::string_view bytes) {
  for (const char c : bytes)
    script_.push_back(static_cast<unsigned char>(c));
}

void MemoryDisplay::Push_Key(unsigned char key) {
  script_.push_back(key);
}

const Adapter* MemoryDisplay::Detect() {
  return adapter_;
}

bool MemoryDisplay::Open(const Framebuffer& /*screen*/) {
  open_ = true;
  return true;
}

void MemoryDisplay::Close() {
  open_ = false;
}

unsigned char MemoryDisplay::Take_Key(Framebuffer& screen) {
  // Thrown before the queue or the dirty flag is touched, so front() never meets an empty script.
  if (script_.empty()) throw ScriptEnded{};
  screen.visualDirty = false;  // the page is "shown": it stays in memory
  const unsigned char key = script_.front();
  script_.pop_front();
  return key;
}

bool MemoryDisplay::Key_Waiting(Framebuffer& screen) {
  // The answer is never false: a loop polling past the script's end leaves by this exception
  // instead of spinning forever.
  if (script_.empty()) throw ScriptEnded{};
  screen.visualDirty = false;
  return true;
}

void MemoryDisplay::Record(std::string_view call) {
  if (listener_ != nullptr) listener_->Take_Call(call);
  if (recording_) calls_.emplace_back(call);
}
