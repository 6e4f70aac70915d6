// solids in a web page: the viewer on the canvas display. When it ends (Q,
// Esc, a failed start, a stop of the hidden-line remover) the page says so
// and offers to start it again, from the state of a fresh load. Model files
// the page hands over (its file picker, a drop) restart it with them; files
// that cannot be shown leave the running viewer as it is.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emscripten.h>

#include "hidden/paint_observer.h"
#include "lines/scene_lines.h"
#include "models/load_models.h"
#include "platform/browser/web_display.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "viewer/paint_steps.h"
#include "viewer/paint_trace.h"
#include "viewer/viewer.h"

namespace {

EM_JS(void, Web_Program_Ended, (int code), {
  if (Module["onProgramEnded"]) Module["onProgramEnded"](code);
});

// Resolves when the page asks for a new run (its "start again" button).
EM_ASYNC_JS(void, Web_Wait_For_Restart, (), {
  await new Promise(function(resolve) { Module["restart"] = resolve; });
  Module["restart"] = null;
});

// The files the page put in Module.pendingModels ({name, size, bytes} each;
// bytes only once their sizes have passed Web_Check_Models).
EM_JS(int, Web_Pending_Count, (),
      { return Module["pendingModels"] ? Module["pendingModels"].length : 0; });
EM_JS(int, Web_Pending_Name_Bytes, (int i),
      { return lengthBytesUTF8(Module["pendingModels"][i].name); });
EM_JS(void, Web_Copy_Pending_Name, (int i, char* name, int nameBytes),
      { stringToUTF8(Module["pendingModels"][i].name, name, nameBytes + 1); });
// A double: a file's size may be beyond an int.
EM_JS(double, Web_Pending_Size, (int i), { return Module["pendingModels"][i].size; });
EM_JS(int, Web_Pending_Bytes, (int i), { return Module["pendingModels"][i].bytes.length; });
EM_JS(void, Web_Copy_Pending_Bytes, (int i, char* bytes),
      { HEAPU8.set(Module["pendingModels"][i].bytes, bytes); });
EM_JS(void, Web_Forget_Pending, (), { Module["pendingModels"] = null; });

// Every run's start: the page forgets the keys of the last one.
EM_JS(void, Web_Run_Started, (), {
  if (Module["onRunStarted"]) Module["onRunStarted"]();
});

EM_JS(void, Web_Models_Loaded, (const char* warnings, const char* names), {
  if (Module["onModelsLoaded"]) {
    Module["onModelsLoaded"](UTF8ToString(warnings), UTF8ToString(names));
  }
});
EM_JS(void, Web_Models_Refused, (const char* line), {
  if (Module["onModelsRefused"]) Module["onModelsRefused"](UTF8ToString(line));
});

// The painting panel learns when a hidden-line drawing begins and when it is
// done, with the number of faces painted.
EM_JS(void, Web_Painting_Starts, (), {
  if (Module["onPaintingStarts"]) Module["onPaintingStarts"]();
});
EM_JS(void, Web_Painting_Done, (long steps), {
  if (Module["onPaintingDone"]) Module["onPaintingDone"](steps);
});
EM_JS(void, Web_Paint_Step_Shown, (long step, const char* trace), {
  if (Module["onPaintStepShown"]) Module["onPaintStepShown"](step, UTF8ToString(trace));
});
EM_JS(void, Web_Lines_Ready, (const char* svg), {
  if (Module["onLinesReady"]) Module["onLinesReady"](UTF8ToString(svg));
});

class PanelNotice final : public PaintObserver {
 public:
  explicit PanelNotice(const PaintSteps& steps) : steps_(steps) {}
  void Drawing_Starts(long /*faces*/) override { Web_Painting_Starts(); }
  void Drawing_Ends(const PaintCounts& /*counts*/) override { Web_Painting_Done(steps_.Steps()); }

 private:
  const PaintSteps& steps_;
};

// The program's one record: the display, the models of the run and those
// the page loaded for the next one, and the steps of the last hidden-line
// drawing for the painting panel. The page's calls reach it from outside
// main, so it lives for the whole page.
struct WebScene {
  WebDisplay display;
  std::vector<Model> running;
  std::vector<Model> next;
  ModelLook look;  // the page's crease angle and flat faces
  bool restartDue = false;
  PaintSteps steps;
  PaintTrace stepTrace{[this](std::string_view line) { steps.Take_Trace_Line(line); }};
  BothObservers tracedSteps{stepTrace, steps};
  PanelNotice notice{steps};
  BothObservers watchers{tracedSteps, notice};
};

WebScene& Scene() {
  static WebScene scene;
  return scene;
}

std::string Pending_Name(int index) {
  std::string name(static_cast<std::size_t>(Web_Pending_Name_Bytes(index)) + 1, '\0');
  Web_Copy_Pending_Name(index, name.data(), static_cast<int>(name.size()) - 1);
  name.pop_back();  // the terminating zero
  return name;
}

std::vector<ModelBytes> Pending_Files() {
  std::vector<ModelBytes> files(static_cast<std::size_t>(Web_Pending_Count()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int index = static_cast<int>(i);
    files[i].name = Pending_Name(index);
    files[i].bytes.resize(static_cast<std::size_t>(Web_Pending_Bytes(index)));
    Web_Copy_Pending_Bytes(index, files[i].bytes.data());
  }
  Web_Forget_Pending();
  return files;
}

int Run_Once(WebScene& scene) {
  Reset_Graphics();
  Use_Display(scene.display);
  Web_Run_Started();
  const int code = Run_Viewer_To_End(scene.running).exitCode;
  // However it ended, the canvas is the page's again (a no-op when the
  // program closed graphics itself).
  CloseGraph();
  return code;
}

}  // namespace

// Called by the page with the names and sizes of the files in
// Module.pendingModels, before it reads them: true when they may be read;
// otherwise the page is told why, as loading them would tell it, and they
// are forgotten.
extern "C" EMSCRIPTEN_KEEPALIVE int Web_Check_Models() {
  std::vector<ModelSize> files(static_cast<std::size_t>(Web_Pending_Count()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int index = static_cast<int>(i);
    files[i].name = Pending_Name(index);
    files[i].bytes = static_cast<std::uint64_t>(Web_Pending_Size(index));
  }
  std::string message;
  if (Check_Model_Sizes(files, message)) return 1;
  Web_Forget_Pending();
  Web_Models_Refused(("solids: " + message).c_str());
  return 0;
}

// Called by the page, while the program waits or draws, with the files in
// Module.pendingModels: they are read and made ready here and now, and the
// page is told the outcome. Good files end the running viewer (as a closed
// window would) and the next run shows them.
extern "C" EMSCRIPTEN_KEEPALIVE void Web_Load_Models() {
  WebScene& scene = Scene();
  const std::vector<ModelBytes> files = Pending_Files();
  std::vector<Model> models;
  std::string message;
  std::vector<std::string> warnings;
  const bool loaded = Load_Model_Bytes(files, models, message, warnings, scene.look);
  if (!loaded) {
    Web_Models_Refused(("solids: " + message).c_str());
    return;
  }
  std::string said;
  for (const std::string& warning : warnings)
    said += "solids: " + warning + "\n";
  // "1 cube, 2 l_prism": what each digit selects, as the status line names them.
  std::string names;
  for (std::size_t i = 0; i < models.size(); ++i)
    names += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + models[i].name;
  scene.next = std::move(models);
  scene.restartDue = true;
  scene.display.Request_Quit();
  Web_Models_Loaded(said.c_str(), names.c_str());
}

// The page's two controls, as --crease DEG and --flat: they hold for the
// files given next (the page gives the same files again at once).
extern "C" EMSCRIPTEN_KEEPALIVE void Web_Set_Look(double creaseAngle, int flat) {
  Scene().look = {creaseAngle < 0 ? 0 : creaseAngle > 180 ? 180 : creaseAngle, flat != 0};
}

// The panel's step k of the last drawing: the picture after k faces on the
// canvas, face k outlined, and that step's trace lines to the page. Called
// while the hidden-line view waits for its key.
extern "C" EMSCRIPTEN_KEEPALIVE void solids_show_paint_step(long k) {
  const WebScene& scene = Scene();
  if (!scene.steps.Finished() || k < 0 || k > scene.steps.Steps()) return;
  const Framebuffer& screen = Screen();
  const std::vector<std::uint8_t> picture = scene.steps.Picture_After(k, true);
  // A drawing of an earlier run, on pages of another size, is not shown.
  if (screen.adapter == nullptr || picture.size() != screen.pages[0].size()) return;
  Scene().display.Show_Pixels(picture, *screen.adapter, screen.width, screen.height);
  Web_Paint_Step_Shown(k, scene.steps.Trace_Of(k).c_str());
}

// The lines the hidden-line view on the canvas shows, as solids-snapshot
// --lines writes them with its defaults (SVG on A4), handed to the page to
// save. Called while the view waits for its key.
extern "C" EMSCRIPTEN_KEEPALIVE void solids_save_lines() {
  if (!Scene().steps.Finished()) return;
  const std::optional<std::string> svg = Lines_File_Text(Lines_Of_Scene(), LinesRequest{});
  if (svg) Web_Lines_Ready(svg->c_str());
}

int main() {
  // Does nothing here: WebAssembly has no floating-point traps.
  Enable_Fp_Traps();
  WebScene& scene = Scene();
  Watch_Painter(&scene.watchers);
  for (;;) {
    if (scene.restartDue) {
      scene.restartDue = false;
      scene.running = std::move(scene.next);
      scene.next.clear();
    }
    const int code = Run_Once(scene);
    // Ended to show new models: straight on with them.
    if (scene.restartDue) continue;
    std::fflush(stdout);  // the text screen's last line before the page's
    Web_Program_Ended(code);
    Web_Wait_For_Restart();
  }
}
