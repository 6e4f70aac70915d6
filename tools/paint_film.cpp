/*
 * Turns the painter's callbacks into animation frames and one kept page. A drawing's start resets
 * the count and reopens the file, painted faces gather in a batch, and a full batch or the
 * drawing's end makes a frame. A failure in gifResult_ stops the later frames of that drawing and
 * comes out in Finish_Gif.
 */
#include "tools/paint_film.h"

#include "platform/overlay.h"
#include "viewer/paint_steps.h"

void PaintFilm::Drawing_Starts(long /*faces*/) {
  ++drawings_;
  painted_ = 0;
  inHand_.clear();
  stepPicture_.reset();
  const Framebuffer& screen = Screen();
  if (request_.step == 0) stepPicture_ = screen;
  if (request_.gif) {
    // Each drawing starts the file again: the last one stays.
    gifResult_ = gif_.Open(*request_.gif, *screen.adapter, screen.width, screen.height);
    highlight_ = Highlight_Colour(*screen.adapter);
  }
}

void PaintFilm::Paint(const FaceName& /*face*/, const Polygon& polygon,
                      const FacePaint& /*paint*/) {
  ++painted_;
  // An unset step equals no count, so the page is copied at most once a drawing.
  if (request_.step == painted_) stepPicture_ = Screen();
  if (!request_.gif) return;
  inHand_.push_back(Drawn_Corners(polygon));
  if (inHand_.size() >= static_cast<std::size_t>(request_.every)) Add_Frame(true, frameDelay);
}

void PaintFilm::Drawing_Ends(const PaintCounts& /*counts*/) {
  if (request_.gif) {
    if (!inHand_.empty()) Add_Frame(true, frameDelay);
    // The finished picture, as the view shows it, held for a moment.
    Add_Frame(false, finalDelay);
  }
}

void PaintFilm::Add_Frame(bool highlighted, int delay) {
  if (gifResult_) {
    const Framebuffer& screen = Screen();
    // The outlines go on a copy, so the page the painter works on stays unmarked.
    std::vector<std::uint8_t> page = screen.pages[static_cast<std::size_t>(screen.activePage)];
    if (highlighted) {
      for (const std::vector<PointType>& corners : inHand_)
        Overlay_Outline(page, corners, highlight_);
    }
    gifResult_ = gif_.Add_Frame(page, delay);
  }
  // Cleared even when no frame was written, so a failed file does not let the batch grow.
  inHand_.clear();
}

WriteResult PaintFilm::Finish_Gif() {
  if (!gif_.Is_Open()) return gifResult_;
  const WriteResult closed = gif_.Close();
  return gifResult_ ? closed : gifResult_;
}

std::string PaintFilm::Why_No_Step() const {
  if (stepPicture_) return "";
  if (drawings_ == 0) return noDrawing;
  return "the last hidden-line view painted " + std::to_string(painted_) + " faces, fewer than " +
         std::to_string(request_.step.value_or(0));
}
