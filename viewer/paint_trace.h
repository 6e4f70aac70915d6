// The painter's steps as text, one event a line, each line starting with its
// event's name (scan, compare, move, split, forced, paint) and a summary line
// after each drawing; faces are named as the status line names their objects.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hidden/paint_observer.h"

// "House:3", a piece "House:3.a.b"; an object the table does not hold is "?".
std::string Face_Text(const FaceName& face);

class PaintTrace final : public PaintObserver {
 public:
  // Each line goes to line, without its line end.
  explicit PaintTrace(std::function<void(std::string_view line)> line) : line_(std::move(line)) {}

  void Drawing_Starts(long faces) override;
  void Scan(long number, const FaceName& head) override;
  void Compare(const FaceName& p, const FaceName& q, const Comparison& how) override;
  void Move(const FaceName& q, const FaceName& p, bool bothMarked) override;
  void Split(const FaceName& face, const FaceName& alongPlaneOf, const FaceName& kept,
             const FaceName* piece) override;
  void Forced(const FaceName& head) override;
  void Paint(const FaceName& face, const Polygon& polygon, const FacePaint& paint) override;
  void Drawing_Ends(const PaintCounts& counts) override;

 private:
  std::function<void(std::string_view line)> line_;
  long faces_ = 0;
};
