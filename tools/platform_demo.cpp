// solids-platform-demo: the platform on its own, in the window. Draws lines
// in every style, fills in every pattern and the font, then echoes each key
// typed, on the screen and on standard output ("key 65"); Esc ends it.
//
//   solids-platform-demo [--dump FILE]
//
// With --dump, the visual page is written to FILE as a binary PPM picture
// (its palette colours) each time the program waits for a key, so that a test
// can compare it with what the window shows.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adapter.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_program.h"

namespace {

constexpr int badArguments = 2;
constexpr int lastFillPattern = 11;
constexpr unsigned lastLineStyle = userBitLine;
constexpr unsigned userPattern = 0xF0CC;  // long dash, two dots

// The row where the last key is echoed.
constexpr int keyRowY = 440;

void Draw_Line_Styles() {
  OutTextXY(8, 8, "Line styles 0-4");
  for (unsigned style = 0; style <= lastLineStyle; ++style) {
    SetColor(static_cast<int>(9 + style));
    SetLineStyle(style, userPattern, 1);
    const int y = 28 + static_cast<int>(style) * 12;
    Line(8, y, 300, y);
    Line(320 + static_cast<int>(style) * 20, 24, 380 + static_cast<int>(style) * 40, 84);
  }
  SetLineStyle(solidLine, 0, 1);
}

void Draw_Fill_Patterns() {
  SetColor(15);
  OutTextXY(8, 100, "Fill patterns 0-11");
  for (int pattern = 0; pattern <= lastFillPattern; ++pattern) {
    const int x = 8 + (pattern % 6) * 104;
    const int y = 116 + (pattern / 6) * 84;
    SetFillStyle(pattern, 1 + pattern % 15);
    const PointType box[] = {{x, y}, {x + 96, y}, {x + 96, y + 72}, {x, y + 72}};
    FillPoly(4, box);
  }
  // A triangle with a slanted side, over the boxes: the pattern stays fixed
  // to the screen and the outline comes last.
  SetColor(14);
  SetFillStyle(8, 4);
  const PointType triangle[] = {{420, 300}, {620, 300}, {520, 190}};
  FillPoly(3, triangle);
}

void Draw_Font() {
  SetColor(7);
  OutTextXY(8, 300, "The font:");
  std::string characters;
  for (char c = ' '; c <= '~'; ++c)
    characters += c;
  MoveTo(8, 316);
  OutText(characters.substr(0, 48));
  MoveTo(8, 328);
  OutText(characters.substr(48));
  SetColor(15);
  OutTextXY(8, 360, "Type keys; Esc ends.");
}

void Show_Key(unsigned char key) {
  SetViewPort(0, keyRowY, GetMaxX(), keyRowY + 9, true);
  ClearViewPort();
  SetColor(10);
  OutTextXY(8, 0, "key " + std::to_string(key));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

// The visual page in its colours, replaced in one step so that a reader
// never sees half a picture.
void Dump_Page(const std::filesystem::path& file) {
  const Framebuffer& screen = Screen();
  const std::filesystem::path partial = file.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    out << "P6\n" << screen.width << ' ' << screen.height << "\n255\n";
    for (const std::uint8_t index : screen.Visual()) {
      const Rgb colour = screen.adapter->palette[index % screen.adapter->palette.size()];
      out.put(static_cast<char>(colour.r)).put(static_cast<char>(colour.g));
      out.put(static_cast<char>(colour.b));
    }
  }
  std::filesystem::rename(partial, file);
}

// Graphics have started.
int Run_Demo(const std::optional<std::filesystem::path>& dump) {
  Draw_Line_Styles();
  Draw_Fill_Patterns();
  Draw_Font();
  for (;;) {
    if (dump) Dump_Page(*dump);
    const unsigned char key = ReadKey();
    std::cout << "key " << static_cast<int>(key) << std::endl;
    if (key == keyEscape) break;
    Show_Key(key);
  }
  CloseGraph();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> dump;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--dump" && i + 1 < argc) {
      dump = argv[++i];
    } else {
      std::cerr << "usage: solids-platform-demo [--dump FILE]\n";
      return badArguments;
    }
  }
  return Run_In_Window([&] { return Run_Demo(dump); });
}
