#include "viewer/key_loop.h"

#include <vector>

#include "geometry/view.h"
#include "hidden/library.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "scene/draw.h"
#include "scene/store.h"
#include "viewer/commands.h"
#include "viewer/demo_scene.h"
#include "viewer/model_scene.h"
#include "viewer/model_watch.h"
#include "viewer/object_table.h"
#include "viewer/screen.h"
#include "viewer/viewer.h"

namespace {

ViewerState state;

// The selected solid is drawn dashed, every other one solid.
struct LineStyle {
  std::uint8_t style;
  std::uint8_t pattern;
  std::uint8_t thickness;
};
constexpr LineStyle highlighted = {dashedLine, 0, 1};
constexpr LineStyle plain = {solidLine, 0, 1};

void Set_Style(SceneObject& solid, const LineStyle& style) {
  Set_Object_Style(solid, style.style, style.pattern, style.thickness);
}

SceneObject& Selected_Solid() {
  return *Object_Table()[static_cast<std::size_t>(state.Current)].solid;
}

// Only the letters a to z have capitals here; every other byte stays.
std::uint8_t Upper_Case(std::uint8_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<std::uint8_t>(key - 'a' + 'A');
  return key;
}

// Draws the old selection plain and the new one dashed; the new one is
// erased first so that its dashes do not lie over its solid lines.
void Select(std::int16_t index) {
  if (state.Current > viewpointSlot) {
    Set_Style(Selected_Solid(), plain);
    Redraw_Object(Selected_Solid());
  }
  state.Current = index;
  Set_Drag_Sense(state.Current == viewpointSlot);
  if (state.Current > viewpointSlot) {
    Erase_Object(Selected_Solid());
    Set_Style(Selected_Solid(), highlighted);
    Redraw_Object(Selected_Solid());
  }
}

// On two pages the scene is built on the hidden page and shown in one flip;
// afterwards the shown page is also the one drawn on.
void Full_Redraw() {
  if (Two_Pages()) {
    SetVisualPage(state.Page);
    SetActivePage(1 - state.Page);
  }
  state.Status_Due = true;
  ClearDevice();
  Redraw_All();
  if (Two_Pages()) {
    SetVisualPage(1 - state.Page);
    state.Page = static_cast<std::int16_t>(1 - state.Page);
  }
}

// The files that changed, read again: the indices of the models replaced by
// good versions. A bad one is noted beside the picture, which it leaves as
// it is.
std::vector<std::size_t> Read_Changed_Models(ModelWatch& watch) {
  std::vector<std::size_t> replaced = watch.Read_Due();
  Show_Note(watch.Note());
  return replaced;
}

// The replaced models built in place on the hidden page, and the whole scene
// drawn again there and shown.
void Rebuild_Models(const std::vector<std::size_t>& replaced) {
  if (Two_Pages()) SetActivePage(1 - state.Page);
  for (const std::size_t i : replaced)
    Rebuild_Model(static_cast<int>(i + 1), Scene_Models()[i]);
  Full_Redraw();
}

// The hidden-line picture is painted over the one on the screen and stays
// until a key is pending, or a good version of a watched file replaced a
// model; that key is left for the next iteration.
void Show_Hidden_View() {
  Set_Modes(true, true);
  Redraw_All();
  std::vector<std::size_t> replaced;
  if (state.Watch == nullptr) {
    while (!KeyPressed()) {
    }
  } else {
    // A good version of a file ends the view as a key would; a bad one
    // leaves it on the screen.
    while (replaced.empty() && !Wait_For_Key(*state.Watch))
      replaced = Read_Changed_Models(*state.Watch);
  }
  Set_Modes(false, true);
  if (replaced.empty()) {
    state.Redraw_Due = true;
  } else {
    Rebuild_Models(replaced);
  }
}

void Ordinary_Key(std::uint8_t key) {
  const std::uint8_t c = Upper_Case(key);
  if (c >= '1' && c <= '0' + Solid_Count()) {
    Select(static_cast<std::int16_t>(c - '0'));
  } else if (c == 'V') {
    Select(viewpointSlot);
  } else if (c == 'M') {
    state.Rotate_Mode = false;
  } else if (c == 'R') {
    state.Rotate_Mode = true;
  } else if (c == 'C') {
    state.Redraw_Due = true;
    Clear_Scene();
    state.Current = viewpointSlot;
    Set_Drag_Sense(true);
  } else if (c == keyEscape || c == 'Q') {
    state.Quit_Requested = true;
  } else if (c == 'H') {
    Show_Hidden_View();
  }
}

// The selected solid is erased before the scan code is read; with the
// viewpoint selected every extended key redraws the whole scene.
void Extended_Key() {
  if (state.Current > viewpointSlot) {
    Erase_Object(Selected_Solid());
  } else {
    state.Redraw_Due = true;
  }
  const std::uint8_t scanCode = ReadKey();
  Apply_Arrow_Key(scanCode, state.Current, state.Rotate_Mode, state.Step);
  if (state.Current > viewpointSlot) Redraw_Object(Selected_Solid());
}

}  // namespace

const ViewerState& Viewer_State() {
  return state;
}

void Reset_Viewer_State() {
  state = ViewerState{};
}

void Clear_Scene() {
  // No solid about to be deleted may stay the store's current object.
  Use_Default_Object();
  for (int i = 1; i < slotCount; ++i)
    Delete_Object(Object_Table()[static_cast<std::size_t>(i)].solid);
  ClearDevice();
  Build_Scene();
}

int Run_Viewer(std::span<const Model> models, ModelWatch* watch) {
  Reset_Viewer_State();
  Reset_Object_Table();
  Use_Models(models);
  Reset_Screen();
  Init_Library();
  Init_Screen();

  state.Step = Pi / 10.0;
  state.Current = viewpointSlot;
  Set_Drag_Sense(true);
  state.Watch = watch;
  state.Page = 0;
  state.Rotate_Mode = false;
  state.Quit_Requested = false;
  state.Status_Due = true;

  do {
    if (state.Status_Due) Draw_Status(state.Current, state.Rotate_Mode);
    state.Redraw_Due = false;
    state.Status_Due = false;
    if (watch != nullptr && !Wait_For_Key(*watch)) {
      const std::vector<std::size_t> replaced = Read_Changed_Models(*watch);
      if (!replaced.empty()) Rebuild_Models(replaced);
      continue;
    }
    state.Key = ReadKey();
    if (state.Key != keyExtended) {
      state.Status_Due = true;
      Ordinary_Key(state.Key);
    } else {
      Extended_Key();
    }
    if (state.Redraw_Due) Full_Redraw();
  } while (!state.Quit_Requested);

  CloseGraph();
  return 0;
}
