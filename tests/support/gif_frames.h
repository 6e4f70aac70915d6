// An animated GIF read back with giflib, each frame put over the picture the
// frames before it left, as a viewer shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/adapter.h"

struct GifRead {
  bool ok = false;
  std::string error;
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;  // the global colour table
  bool loops = false;        // the looping application block is there
  bool everyFrameWholeAtOrigin =
      true;  // each frame width x height at (0, 0), no colour table of its own
  std::vector<std::vector<std::uint8_t>> frames;  // the picture shown after each frame
  std::vector<int> delays;                        // hundredths of a second
};

GifRead Read_Gif(const std::string& path);
