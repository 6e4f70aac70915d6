// A display without a window: the pages stay in memory, keys come from a
// script, and every operation called can be recorded. Tests and tools use it.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display.h"
#include "key_buffer.h"

// One step of a script: a key's byte, or what the pointer does on the page,
// in page pixels (pointer_keys.h).
struct ScriptInput {
  enum class Kind : unsigned char {
    Key,      // x: the byte, as the keyboard delivers it
    Press,    // the primary button pressed at the page's centre
    Move,     // the pointer moved by (x, y) in one motion
    Glide,    // the pointer moved by (x, y) a pixel at a time (along the longer axis)
    Release,  // the button released
    Wheel,    // the wheel turned by x notches, away from the user positive
    Look,     // a wait for a key looks at its watch now (Wait_For_Key)
  };
  Kind kind = Kind::Key;
  int x = 0;
  int y = 0;
};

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
  void Push_Inputs(std::span<const ScriptInput> inputs);
  std::size_t Keys_Left() const { return script_.size(); }  // steps of the script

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
  bool Wait_For_Key(Framebuffer& screen, KeyWaitWatch& watch) override;
  void Show_Note(std::string_view note) override { note_ = note; }
  void Set_Drag_Sense(DragSense sense) override;
  const std::string& Note() const { return note_; }  // the last Show_Note
  bool Recording() const override { return recording_ || listener_ != nullptr; }
  void Record(std::string_view call) override;

 private:
  const Adapter* adapter_;
  // The script's pointer steps done until a key waits, as a user who acts
  // only while the program waits; a Look step asks watch (none: skipped).
  enum class Fed { Key, Watch, End };
  Fed Feed(const Framebuffer& screen, KeyWaitWatch* watch);
  void Glide_Step(ScriptInput& glide);

  std::deque<ScriptInput> script_;
  KeyBuffer keys_;       // the pointer's keys
  double pointerX_ = 0;  // page pixels
  double pointerY_ = 0;
  int glided_ = 0;  // pixels of the glide in front done
  double glideFromX_ = 0;
  double glideFromY_ = 0;
  std::vector<std::string> calls_;
  bool recording_ = false;
  CallListener* listener_ = nullptr;
  bool open_ = false;
  std::string note_;
};
