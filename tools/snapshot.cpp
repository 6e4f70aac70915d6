// solids-snapshot: runs the viewer on the in-memory display with a key script
// and writes a page as a PNG file.
//
//   solids-snapshot [--adapter vga|ega|cga|herc|none] [--keys "TOKENS"]
//                   [--page visual|active] [--calls FILE] [--svg FILE.svg] --out FILE.png
//
// The picture is taken when the script is used up and the program asks for
// another key, or when the program ends after graphics started. Exit code:
// the program's when it ended, 0 when it stopped at a wait for a key, 2 on
// bad arguments.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/memory_display.h"
#include "platform/png_writer.h"
#include "platform/process.h"
#include "platform/svg_picture.h"
#include "tools/key_script.h"
#include "viewer/viewer.h"

namespace {

constexpr int badArguments = 2;

constexpr std::string_view usage =
    "usage: solids-snapshot [--adapter vga|ega|cga|herc|none] [--keys \"TOKENS\"] "
    "[--page visual|active] [--calls FILE] [--svg FILE.svg] --out FILE.png";

struct Options {
  std::string adapter = "vga";
  std::string keys;
  bool activePage = false;
  std::optional<std::string> calls;
  std::optional<std::string> svg;
  std::string out;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

ParsedOptions Parse_Arguments(const std::vector<std::string_view>& args) {
  Options options;
  std::vector<std::string_view> seen;
  bool haveOut = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name != "--adapter" && name != "--keys" && name != "--page" && name != "--calls" &&
        name != "--svg" && name != "--out") {
      return {std::nullopt, "unknown argument '" + std::string(name) + "'"};
    }
    for (const std::string_view earlier : seen) {
      if (earlier == name) return {std::nullopt, std::string(name) + " given twice"};
    }
    seen.push_back(name);
    if (i + 1 >= args.size()) return {std::nullopt, std::string(name) + " needs a value"};
    const std::string_view value = args[++i];
    if (name == "--adapter") {
      if (value != "vga" && value != "ega" && value != "cga" && value != "herc" &&
          value != "none") {
        return {std::nullopt,
                "unknown adapter '" + std::string(value) + "' (vga, ega, cga, herc or none)"};
      }
      options.adapter = value;
    } else if (name == "--keys") {
      options.keys = value;
    } else if (name == "--page") {
      if (value != "visual" && value != "active") {
        return {std::nullopt, "unknown page '" + std::string(value) + "' (visual or active)"};
      }
      options.activePage = value == "active";
    } else if (name == "--calls") {
      if (value.empty()) return {std::nullopt, "--calls needs a file name"};
      options.calls = std::string(value);
    } else if (name == "--svg") {
      if (value.empty()) return {std::nullopt, "--svg needs a file name"};
      options.svg = std::string(value);
    } else {
      if (value.empty()) return {std::nullopt, "--out needs a file name"};
      options.out = value;
      haveOut = true;
    }
  }
  if (!haveOut) return {std::nullopt, "--out FILE.png is required"};
  return {options, ""};
}

// The memory display, with the pages kept when graphics close: a program
// that ends (Quit, a stop of the hidden-line remover) leaves its picture.
class SnapshotDisplay final : public Display {
 public:
  explicit SnapshotDisplay(MemoryDisplay& inner) : inner_(inner) {}

  const Adapter* Detect() override { return inner_.Detect(); }
  bool Open(const Framebuffer& screen) override {
    const bool opened = inner_.Open(screen);
    if (opened) screen_ = &screen;
    return opened;
  }
  void Close() override {
    if (screen_ != nullptr) closed_ = *screen_;
    inner_.Close();
  }
  unsigned char Take_Key(Framebuffer& screen) override { return inner_.Take_Key(screen); }
  bool Key_Waiting(Framebuffer& screen) override { return inner_.Key_Waiting(screen); }
  bool Recording() const override { return inner_.Recording(); }
  void Record(std::string_view call) override { inner_.Record(call); }

  // The pages to write: as they were at CloseGraph, else as they are now;
  // none when graphics never started.
  const Framebuffer* Picture() const {
    if (closed_) return &*closed_;
    return screen_;
  }

 private:
  MemoryDisplay& inner_;
  const Framebuffer* screen_ = nullptr;
  std::optional<Framebuffer> closed_;
};

bool Write_Calls(const std::string& path, const std::vector<std::string>& calls) {
  std::ofstream file(path);
  for (const std::string& call : calls)
    file << call << '\n';
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedOptions parsed = Parse_Arguments(args);
  if (!parsed.options) {
    std::cerr << "solids-snapshot: " << parsed.error << '\n' << usage << '\n';
    return badArguments;
  }
  const Options& options = *parsed.options;
  const KeyScript script = Parse_Key_Script(options.keys);
  if (!script.ok) {
    std::cerr << "solids-snapshot: " << script.error << '\n' << usage << '\n';
    return badArguments;
  }

  Enable_Fp_Traps();
  MemoryDisplay memory(options.adapter);
  memory.Push_Keys(script.bytes);
  if (options.calls) memory.Start_Recording();
  SvgPicture svg;
  if (options.svg) memory.Listen(&svg);
  SnapshotDisplay display(memory);
  Use_Display(display);

  const ViewerEnd end = Run_Viewer_To_End();
  std::cout.flush();

  int status = end.exitCode;
  if (options.calls && !Write_Calls(*options.calls, memory.Calls())) {
    std::cerr << "solids-snapshot: cannot write " << *options.calls << '\n';
    status = 1;
  }
  if (const Framebuffer* picture = display.Picture()) {
    const int page = options.activePage ? picture->activePage : picture->visualPage;
    if (const PngResult written = Write_Png(options.out, *picture, page); !written) {
      std::cerr << "solids-snapshot: cannot write " << options.out << ": " << written.error << '\n';
      status = 1;
    }
    if (options.svg) {
      if (const WriteResult written = svg.Write(*options.svg, *picture, page); !written) {
        std::cerr << "solids-snapshot: cannot write " << *options.svg << ": " << written.error
                  << '\n';
        status = 1;
      }
    }
  }
  Reset_Graphics();
  return status;
}
