// The in-memory display with the invariants of the key loop checked before
// every key the loop reads at the top of an iteration: the state of the store
// and the object table, the viewer's mode and selection against the keys it
// was given, the status strip, the shapes of the solids, the picture around
// "V" with the viewpoint selected and after "C". A broken invariant ends the
// session at that key (CheckFailed), so the keys before it reproduce it.
// The hidden-line drawings go through a painter that counts what it does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/matrix.h"
#include "platform/display.h"
#include "platform/memory_display.h"
#include "tests/hardening/reference_pictures.h"

// The entries' positions at the start: the eye, then the solids' reference points.
inline constexpr std::array<Vec3, 6> startPositions = {
    {{0, 0, 30}, {-7, 7, 0}, {7, 7, 0}, {-15, -7, 0}, {0, -7, 0}, {15, -7, 0}}};

struct CheckFailed {
  std::string what;
};

struct SessionFigures {
  std::uint64_t keys = 0;             // bytes the program read
  std::uint64_t iterations = 0;       // key-loop iterations checked
  std::uint64_t hiddenViews = 0;      // hidden-line drawings ("H" views)
  std::uint64_t facesPainted = 0;     // faces the painter drew in them
  std::uint64_t splits = 0;           // faces it split along another's plane
  std::uint64_t moves = 0;            // faces it moved to the front
  std::uint64_t forcedPaints = 0;     // heads drawn after 101 scans without a drawing
  std::uint64_t clearChecks = 0;      // pictures after "C" compared with a fresh start
  std::uint64_t viewpointChecks = 0;  // pictures compared around "V"

  SessionFigures& operator+=(const SessionFigures& other);
};

// What must not change while a solid is only moved and rotated.
struct SolidShape {
  std::size_t vertices = 0;
  std::size_t edges = 0;
  std::size_t polygons = 0;
  std::vector<Real> edgeLengths;  // in list order
  std::vector<Real> reach;        // from the entry's position to each vertex
};

class CheckedDisplay final : public Display {
 public:
  // inner holds the adapter and the key script.
  CheckedDisplay(MemoryDisplay& inner, const ReferencePictures& references);

  SessionFigures Figures() const;
  // Runs with the number of each key before it is handed out (from 0); tests
  // use it to make a fault happen inside the loop.
  void On_Key(std::function<void(std::uint64_t)> hook) { onKey_ = std::move(hook); }

  const Adapter* Detect() override { return inner_.Detect(); }
  bool Open(const Framebuffer& screen) override { return inner_.Open(screen); }
  void Close() override { inner_.Close(); }
  unsigned char Take_Key(Framebuffer& screen) override;
  bool Key_Waiting(Framebuffer& screen) override { return inner_.Key_Waiting(screen); }
  void Set_Drag_Sense(DragSense sense) override { inner_.Set_Drag_Sense(sense); }
  bool Recording() const override { return inner_.Recording(); }
  void Record(std::string_view call) override { inner_.Record(call); }

 private:
  void Check_Iteration(const Framebuffer& screen);
  void Check_Store();
  void Check_Viewer_State();
  void Check_View();
  void Check_Pages(const Framebuffer& screen);
  void Check_Strip(const Framebuffer& screen);
  void Check_Shapes();
  void Check_Pending_Pictures(const Framebuffer& screen);
  void Note_Ordinary_Key(std::uint8_t key, const Framebuffer& screen);
  void Note_Scan_Code(std::uint8_t code);
  void Check_Positions();
  [[noreturn]] void Fail(const std::string& what) const;

  MemoryDisplay& inner_;
  const ReferencePictures& references_;
  std::function<void(std::uint64_t)> onKey_;
  SessionFigures figures_;

  // The viewer's state as the keys handed out so far must have left it.
  std::int16_t expectedCurrent_ = 0;
  bool expectedRotate_ = false;
  // World positions of the entries: the arrows and page keys move them by
  // whole units, exactly, and nothing else changes them but "C".
  std::array<Vec3, 6> expectedPositions_ = startPositions;
  bool scanCodeNext_ = false;  // the last key was 0: the next read is its scan code
  std::uint8_t lastKey_ = 0;

  bool shapesDue_ = true;  // record the shapes at the next check (start, after "C")
  std::vector<SolidShape> shapes_;
  std::optional<Pixels> sceneBeforeV_;  // rows below the strip
  bool clearDue_ = false;               // compare with a fresh start at the next check
};
