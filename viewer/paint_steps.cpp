/*
 * Records a hidden-line drawing as a copy of the starting page plus, for each painted face, the
 * pixels it changed. Drawing_Starts resets the record, Take_Trace_Line gathers text until Paint
 * files it with a step, and Drawing_Ends adds what remains to the last one. Picture_After replays
 * the changes in order, so no full page per face is stored. The outline's colour is picked once
 * per drawing, before the first face.
 */
#include "viewer/paint_steps.h"

#include <bitset>

#include "hidden/face_paint.h"
#include "platform/framebuffer.h"
#include "platform/join_text.h"
#include "platform/overlay.h"
#include "scene/draw.h"
#include "scene/store.h"

std::vector<PointType> Drawn_Corners(const Polygon& polygon) {
  std::vector<PointType> corners;
  if (polygon.count() < 2) return corners;
  for (const Vertex* corner : polygon.corners)
    corners.push_back(Screen_Point(*corner));
  return corners;
}

int Highlight_Colour(const Adapter& adapter) {
  std::bitset<16> used;
  const auto use = [&](int colour) {
    // The mask folds a colour into the adapter's range: with 16 colours, 17 & 15 marks colour 1.
    used.set(static_cast<std::size_t>(colour & (adapter.colours - 1)));
  };
  for (const auto& object : Object_List()) {
    const bool shaded = object->look == FaceLook::shaded;
    for (const Polygon& p : object->polygons) {
      for (const int colour : {int{p.colour1}, int{p.colour2}}) {
        if (!shaded) {
          use(colour);
          continue;
        }
        // A shaded face is filled in both forms of its colour.
        const ShadeColours forms = Shade_Colours(colour, adapter);
        use(forms.dark);
        use(forms.bright);
      }
    }
  }
  const auto brightness = [&](int colour) {
    const Rgb& rgb = adapter.palette[static_cast<std::size_t>(colour)];
    // Integer weights that sum to 1000, so green counts most and blue least.
    return 299 * rgb.r + 587 * rgb.g + 114 * rgb.b;
  };
  int best = adapter.colours - 1;
  bool bestUnused = false;
  for (int colour = 1; colour < adapter.colours; ++colour) {
    const bool unused = !used.test(static_cast<std::size_t>(colour));
    // An unused colour beats a used one, however dark; brightness decides only between two of the
    // same kind. Colour 0 is never tried.
    if ((unused && !bestUnused) ||
        (unused == bestUnused && brightness(colour) > brightness(best))) {
      best = colour;
      bestUnused = unused;
    }
  }
  return best;
}

namespace {

const std::vector<std::uint8_t>& Active_Page() {
  const Framebuffer& screen = Screen();
  return screen.pages[static_cast<std::size_t>(screen.activePage)];
}

}  // namespace

void PaintSteps::Take_Trace_Line(std::string_view line) {
  // The line end counts too: with a limit of 100 and 90 bytes kept, 9 characters still fit and 10
  // do not.
  if (traceBytes_ + line.size() >= traceLimit_ && !line.starts_with("paint ") &&
      !line.starts_with("summary ")) {
    ++linesLeftOut_;
    return;
  }
  traceBytes_ += line.size() + 1;
  pending_.append(line);
  pending_ += '\n';
}

void PaintSteps::Drawing_Starts(long /*faces*/) {
  before_ = Active_Page();
  current_ = before_;
  steps_.clear();
  pending_.clear();
  traceBytes_ = 0;
  linesLeftOut_ = 0;
  finished_ = false;
  highlight_ = Highlight_Colour(*Screen().adapter);
}

void PaintSteps::Paint(const FaceName& /*face*/, const Polygon& polygon,
                       const FacePaint& /*paint*/) {
  Step& step = steps_.emplace_back();
  step.corners = Drawn_Corners(polygon);
  // The notice goes ahead of the step's kept lines, and the count restarts for the next step.
  if (linesLeftOut_ > 0) {
    step.trace =
        Join_Text("(", std::to_string(linesLeftOut_), " lines left out: the trace of a view keeps ",
                  std::to_string(traceLimit_), " bytes at most)\n");
    linesLeftOut_ = 0;
  }
  step.trace += pending_;
  pending_.clear();
  // Only the face's own box can have changed.
  const std::vector<std::uint8_t>& page = Active_Page();
  const ScreenArea area = Polygon_Area(step.corners);
  const auto width = static_cast<std::size_t>(Screen().width);
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
      // A pixel repainted in its old colour is no change; leaving it out makes the step smaller
      // and the replay no different.
      if (page[at] == current_[at]) continue;
      step.changes.push_back({static_cast<std::uint32_t>(at), page[at]});
      current_[at] = page[at];
    }
  }
}

void PaintSteps::Drawing_Ends(const PaintCounts& /*counts*/) {
  // Without a painted face there is no step to hold the text, so it is dropped.
  if (!steps_.empty()) steps_.back().trace += pending_;
  pending_.clear();
  finished_ = true;
}

std::vector<std::uint8_t> PaintSteps::Picture_After(long k, bool highlighted) const {
  std::vector<std::uint8_t> page = before_;
  for (long i = 0; i < k && i < Steps(); ++i) {
    for (const Change& change : steps_[static_cast<std::size_t>(i)].changes)
      page[change.at] = change.colour;
  }
  // The outline goes on the returned copy, never into the recorded changes.
  if (highlighted && k > 0 && k <= Steps()) {
    Overlay_Outline(page, steps_[static_cast<std::size_t>(k - 1)].corners, highlight_);
  }
  return page;
}

const std::string& PaintSteps::Trace_Of(long k) const {
  static const std::string none;
  if (k < 1 || k > Steps()) return none;
  return steps_[static_cast<std::size_t>(k - 1)].trace;
}
