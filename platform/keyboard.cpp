/*
 * Passes the keyboard calls to the current display, along with the framebuffer where it may have
 * to show the page. Only ReadKey and KeyPressed are recorded, after the display answers, because
 * their line holds the result.
 */
#include "platform/keyboard.h"

#include "platform/graphics_state.h"

unsigned char ReadKey() {
  const unsigned char key = Current_Display().Take_Key(Graphics().screen);
  if (Recording()) CallLine("ReadKey").Returns().Int(key).Send();
  return key;
}

bool KeyPressed() {
  const bool waiting = Current_Display().Key_Waiting(Graphics().screen);
  if (Recording()) CallLine("KeyPressed").Returns().Int(waiting).Send();
  return waiting;
}

void Set_Drag_Sense(bool eyeSelected) {
  Current_Display().Set_Drag_Sense(eyeSelected ? DragSense::Eye : DragSense::Object);
}

bool Wait_For_Key(KeyWaitWatch& watch) {
  return Current_Display().Wait_For_Key(Graphics().screen, watch);
}

void Show_Note(std::string_view note) {
  Current_Display().Show_Note(note);
}
