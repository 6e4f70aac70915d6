// The seam between the raster and the outside world: showing the visual page
// and reading keys. One display is chosen before the program starts.
#pragma once

#include <string_view>

#include "adapter.h"
#include "framebuffer.h"
#include "key_buffer.h"

class KeyWaitWatch;

class Display {
 public:
  virtual ~Display() = default;

  // InitGraph and DetectGraph: the adapter this display stands for, or
  // nullptr when there is none (the start fails with grNotDetected).
  virtual const Adapter* Detect() = 0;
  // InitGraph, once the framebuffer exists: opens what shows it (a window).
  // False when that cannot be done (the start fails with grNotDetected).
  virtual bool Open(const Framebuffer& screen) = 0;
  // CloseGraph: back to text mode.
  virtual void Close() = 0;
  // ReadKey: shows the visual page if it changed, waits for a key, takes it.
  virtual unsigned char Take_Key(Framebuffer& screen) = 0;
  // KeyPressed: shows the visual page if it changed; true when a key waits.
  virtual bool Key_Waiting(Framebuffer& screen) = 0;
  // After every drawing operation (a line, a pixel, a fill, text, a clear):
  // a display with a window may show the visual page now and then during a
  // long drawing and take its window's events; it may end the program
  // (Halt) when asked to quit meanwhile. Never recorded; nothing by default.
  virtual void Drawing(Framebuffer& /*screen*/) {}
  // Wait_For_Key: shows the visual page if it changed and waits until a key
  // waits (true) or watch.Look() is true (false), looking about every
  // KeyWaitWatch::lookMilliseconds. A display that cannot wait so says true
  // at once: the next Take_Key waits. Never recorded.
  virtual bool Wait_For_Key(Framebuffer& /*screen*/, KeyWaitWatch& /*watch*/) { return true; }
  // Show_Note: a line for the user beside the picture. Never recorded.
  virtual void Show_Note(std::string_view /*note*/) {}
  // Which way the arrows of a drag go from now on (Set_Drag_Sense): a display
  // with a pointer keeps it in its key buffer. Never recorded.
  virtual void Set_Drag_Sense(DragSense /*sense*/) {}
  // Every graphics and keyboard operation called, with its arguments, as one
  // line ("Line 10 20 30 40", "ReadKey -> 0"). Only a recording display keeps it.
  // The raster formats a call only when Recording() is true.
  virtual bool Recording() const { return false; }
  virtual void Record(std::string_view /*call*/) {}
};

// Chooses the display for the run; the raster keeps a reference to it.
void Use_Display(Display& display);
Display& Current_Display();
// Back to the state before InitGraph, with no display: for tests and restarts.
void Reset_Graphics();
