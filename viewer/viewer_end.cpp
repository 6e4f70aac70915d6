/*
 * Calls Run_Viewer and folds its return, ProgramExit and ScriptEnded into one ViewerEnd; other
 * exceptions pass through.
 */
#include "platform/memory_display.h"
#include "platform/process.h"
#include "viewer/viewer.h"

ViewerEnd Run_Viewer_To_End(std::span<const Model> models, ModelWatch* watch) {
  try {
    return {true, Run_Viewer(models, watch)};
  } catch (const ProgramExit& exit) {
    return {true, exit.code};
  } catch (const ScriptEnded&) {
    return {false, 0};
  }
}
