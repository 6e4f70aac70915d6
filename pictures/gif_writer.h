// Pages of one adapter as an animated GIF, written frame by frame: one global
// colour table holding exactly the adapter's palette, every frame the whole
// page at (0, 0), shown for its own delay, the animation looping.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pictures/write_result.h"
#include "platform/adapter.h"

struct GifFileType;

class GifWriter {
 public:
  GifWriter();
  ~GifWriter();  // closes a file still open; Close says whether that worked
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Starts the file at path for pages of width x height pixels in adapter's
  // palette; a file already open is closed first.
  WriteResult Open(const std::string& path, const Adapter& adapter, int width, int height);
  // One frame: page holds width x height palette indices, row by row; delay
  // in hundredths of a second.
  WriteResult Add_Frame(std::span<const std::uint8_t> page, int delayCentiseconds);
  // Ends the file; nothing is written after it.
  WriteResult Close();
  bool Is_Open() const { return file_ != nullptr; }
  int Frames() const { return frames_; }

 private:
  struct Closer {
    void operator()(GifFileType* file) const;
  };
  std::unique_ptr<GifFileType, Closer> file_;
  int colours_ = 0;
  int width_ = 0;
  int height_ = 0;
  int frames_ = 0;
  std::vector<std::uint8_t> shown_;  // the picture after the frames so far
  std::vector<std::uint8_t> coded_;  // the frame being written
};
