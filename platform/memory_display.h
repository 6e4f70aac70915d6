// A display without a window: the pages stay in memory, keys come from a
// script, and every operation called can be recorded. Tests and tools use it.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "display.h"

// Takes every call the moment it is made, before the call acts: a picture
// built from the calls (a vector page) reads them as they come, whether or
// not the display keeps its own record.
class CallListener {
 public:
  virtual ~CallListener() = default;
  virtual void Take_Call(std::string_view call) = 0;
};

// Thrown when the program asks for a key (ReadKey, or KeyPressed) and the
// script has none left.
struct ScriptEnded {};

class MemoryDisplay final : public Display {
 public:
  // The adapter by name: "vga", "ega", "cga", "herc", or "none" (no adapter).
  explicit MemoryDisplay(std::string_view adapter = "vga");

  void Push_Keys(std::string_view bytes);  // appended to the script
  void Push_Key(unsigned char key);
  std::size_t Keys_Left() const { return script_.size(); }

  void Start_Recording() { recording_ = true; }
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear_Calls() { calls_.clear(); }
  // At most one listener; nullptr stops listening. The record is not changed.
  void Listen(CallListener* listener) { listener_ = listener; }
  bool Is_Open() const { return open_; }

  const Adapter* Detect() override;
  bool Open(const Framebuffer& screen) override;
  void Close() override;
  unsigned char Take_Key(Framebuffer& screen) override;
  bool Key_Waiting(Framebuffer& screen) override;
  bool Recording() const override { return recording_ || listener_ != nullptr; }
  void Record(std::string_view call) override;

 private:
  const Adapter* adapter_;
  std::deque<unsigned char> script_;
  std::vector<std::string> calls_;
  bool recording_ = false;
  CallListener* listener_ = nullptr;
  bool open_ = false;
};
