// The last hidden-line drawing of a run, face by face: an animated GIF of the
// page after every N faces painted, the faces in hand outlined, and the page
// after the first K faces. A drawing that starts replaces the one before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hidden/paint_observer.h"
#include "pictures/gif_writer.h"
#include "pictures/write_result.h"
#include "platform/framebuffer.h"

struct FilmRequest {
  std::optional<std::string> gif;  // the animation's file
  int every = 1;                   // faces painted a frame
  std::optional<long> step;        // the page after this many faces
};

class PaintFilm final : public PaintObserver {
 public:
  // Hundredths of a second: each frame, and the finished picture at the end.
  static constexpr int frameDelay = 4;
  static constexpr int finalDelay = 250;

  explicit PaintFilm(FilmRequest request) : request_(std::move(request)) {}

  void Drawing_Starts(long faces) override;
  void Paint(const FaceName& face, const Polygon& polygon, const FacePaint& paint) override;
  void Drawing_Ends(const PaintCounts& counts) override;

  // Ends the animation; says why when there was no drawing or a frame could
  // not be written.
  WriteResult Finish_Gif();
  // The pages after the first K faces of the last drawing, or why there are none.
  const Framebuffer* Step_Picture() const { return stepPicture_ ? &*stepPicture_ : nullptr; }
  std::string Why_No_Step() const;

 private:
  void Add_Frame(bool highlighted, int delay);

  FilmRequest request_;
  GifWriter gif_;
  static constexpr const char* noDrawing = "the keys show no hidden-line view";
  WriteResult gifResult_{false, noDrawing};
  long drawings_ = 0;
  long painted_ = 0;
  int highlight_ = 0;                           // colour of the outlines of the faces in hand
  std::vector<std::vector<PointType>> inHand_;  // painted since the last frame
  std::optional<Framebuffer> stepPicture_;
};
