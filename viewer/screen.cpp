#include "viewer/screen.h"

#include <string>

#include "geometry/view.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "platform/text_screen.h"
#include "viewer/demo_scene.h"
#include "viewer/object_table.h"

namespace {

struct ScreenState {
  bool twoPages = false;
};

ScreenState screen;

// The adapters with two display pages: EGA, EGA with 64 KB, Hercules, VGA.
bool Has_Two_Pages(int adapter) {
  return adapter == adapterHercMono || adapter == adapterEga || adapter == adapterEga64 ||
         adapter == adapterVga;
}

}  // namespace

bool Two_Pages() {
  return screen.twoPages;
}

int Strip_Bottom() {
  return 2 * TextHeight(" ") + 4;
}

void Reset_Screen() {
  screen = ScreenState{};
}

void Start_Graphics() {
  ClrScr();
  int driver = 0;  // detect the adapter
  int mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) {
    // After a failed start the driver holds the error code.
    WriteLine(std::string(graphicsInitError) + GraphErrorMsg(driver));
    Halt(1);
  }
}

void Init_Screen() {
  Start_Graphics();
  int adapter = 0;
  int mode = 0;
  DetectGraph(adapter, mode);
  SetViewPort(0, Strip_Bottom(), GetMaxX(), GetMaxY(), true);
  screen.twoPages = Has_Two_Pages(adapter);
  Fill_Style_Table(GetMaxColor());
  Set_Window(2.0);
  Set_Centre(GetMaxX() / 2, GetMaxY() / 2);
  Build_Scene();
}

std::string Command_Help(int models) {
  if (models == 0) return std::string(commandHelp);
  // " 1-5 object" with the digits of the models; one model has its digit alone.
  const std::string digits = models == 1 ? std::string("1") : "1-" + std::to_string(models);
  return " " + digits + std::string(commandHelp.substr(4));
}

void Draw_Status(std::int16_t index, bool rotate) {
  const int textHeight = TextHeight(" ");
  // The strip is drawn unclipped and cleared whole, so a shorter name leaves
  // nothing of a longer one behind.
  SetViewPort(0, 0, GetMaxX(), Strip_Bottom(), false);
  ClearViewPort();
  SetColor(GetMaxColor());
  OutTextXY(0, 0, Command_Help(Scene_Models().empty() ? 0 : Solid_Count()));
  MoveTo(0, textHeight);
  OutText(rotate ? "Rotate " : "Move ");
  OutText(Object_Table()[static_cast<std::size_t>(index)].name);
  OutText(directionHelp);
  SetViewPort(0, Strip_Bottom(), GetMaxX(), GetMaxY(), true);
}
