// Graphics start-up, the screen layout and the status line.
//
// The screen is a status strip of two text lines on top (rows 0 to 2T + 4,
// T the height of a space in the current font) and the scene viewport below
// it, sharing the strip's last row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view commandHelp =
    " 1-5 object  Rotate  Move  Viewpoint  Hide edges  Clear  Quit";
inline constexpr std::string_view directionHelp =
    "  Dir: <arrow keys> <page up>: add Z  <page down>: subtract Z";
inline constexpr std::string_view graphicsInitError = "Graphics init error: ";

// The command summary: commandHelp for the built-in scene (models 0), else
// with the digits that select one of the models.
std::string Command_Help(int models);

// Starts graphics, lays out the screen, decides Two_Pages, fills the face
// styles, sets the window and the view centre, and builds (and so draws) the
// scene. A failed start ends the program through Halt(1).
void Init_Screen();
// Clears the text screen and enters graphics with adapter detection; on
// failure writes "Graphics init error: " and the message, then Halt(1).
void Start_Graphics();
// Draws the command summary and, below it, the mode, the name of entry index
// and the direction help; the scene viewport is in force afterwards.
void Draw_Status(std::int16_t index, bool rotate);

// True when the adapter has a second page to build full redraws on.
bool Two_Pages();
// The screen row where the status strip ends and the scene viewport starts.
int Strip_Bottom();

// Back to the state before Init_Screen: for each run and tests.
void Reset_Screen();
