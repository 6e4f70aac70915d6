// The last hidden-line drawing kept step by step: the page before the first
// face, and what each face painted, so that the picture after any number of
// faces can be shown again with the face in hand outlined, and the painter's
// trace lines of each step (from a PaintTrace told each event first, whose
// lines it takes). What the web page's painting panel shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hidden/paint_observer.h"
#include "platform/adapter.h"
#include "platform/graphics.h"

// The corners of polygon as Fill_Polygon draws them (viewport pixels); none
// for a polygon of fewer than two corners, which draws nothing.
std::vector<PointType> Drawn_Corners(const Polygon& polygon);
// The brightest colour that no face of the scene is filled with, so that an
// outline in it stands out against every face; the brightest of all when the
// faces use every colour (as on the two-colour adapters).
int Highlight_Colour(const Adapter& adapter);

class PaintSteps final : public PaintObserver {
 public:
  // The trace text kept of one drawing, at most: past it only the paint and
  // summary lines are kept, so that a mesh of many faces cannot fill memory
  // with its comparisons.
  static constexpr std::size_t defaultTraceLimit = std::size_t{16} << 20;

  explicit PaintSteps(std::size_t traceLimit = defaultTraceLimit) : traceLimit_(traceLimit) {}

  void Drawing_Starts(long faces) override;
  void Paint(const FaceName& face, const Polygon& polygon, const FacePaint& paint) override;
  void Drawing_Ends(const PaintCounts& counts) override;
  // A line of the trace: it goes with the next face painted, the summary
  // with the last.
  void Take_Trace_Line(std::string_view line);

  long Steps() const { return static_cast<long>(steps_.size()); }
  bool Finished() const { return finished_; }
  // The active page after the first k faces (0 <= k <= Steps()), face k
  // outlined in the highlight colour when highlighted and k > 0.
  std::vector<std::uint8_t> Picture_After(long k, bool highlighted) const;
  // The trace lines that led to step k's paint, one a line; step 0 has none,
  // the last step also the summary.
  const std::string& Trace_Of(long k) const;

 private:
  struct Change {
    std::uint32_t at;  // pixel index in the page
    std::uint8_t colour;
  };
  struct Step {
    std::vector<Change> changes;     // the pixels the face painted, to their new colours
    std::vector<PointType> corners;  // its outline, viewport pixels
    std::string trace;
  };

  std::size_t traceLimit_;
  std::size_t traceBytes_ = 0;         // kept of this drawing
  long linesLeftOut_ = 0;              // of the step not yet painted
  std::string pending_;                // trace lines not yet in a step
  std::vector<std::uint8_t> before_;   // the page before the first face
  std::vector<std::uint8_t> current_;  // the page after the last face kept
  std::vector<Step> steps_;
  int highlight_ = 0;
  bool finished_ = false;
};
