/*
 * Turns the painter's callbacks into flat arrays: a painted piece refers to one run of corners_,
 * depths_ and sideLines_, which grow in step, and to one run of covers_. Comparisons gather face
 * numbers in scanFaces_, and the paint that follows stores them as the piece's covers unless a
 * move, split or forced paint came in between. Scan must therefore precede a head's comparisons,
 * and Paint_Sides must follow them.
 */
#include "lines/paint_record.h"

#include <algorithm>

// Replacing the whole record also nulls lastNumbers_, which would otherwise point into the
// discarded map.
void PaintRecord::Drawing_Starts(long faces) {
  *this = PaintRecord();
  pieces_.reserve(static_cast<std::size_t>(faces));
}

void PaintRecord::Scan(long /*number*/, const FaceName& /*head*/) {
  scanFaces_.clear();
  scanClean_ = true;
}

void PaintRecord::Compare(const FaceName& /*p*/, const FaceName& q, const Comparison& /*how*/) {
  scanFaces_.push_back(Face_Of(q));
}

void PaintRecord::Move(const FaceName& /*q*/, const FaceName& /*p*/, bool /*bothMarked*/) {
  scanClean_ = false;
}

void PaintRecord::Split(const FaceName& /*face*/, const FaceName& /*alongPlaneOf*/,
                        const FaceName& /*kept*/, const FaceName* /*piece*/) {
  scanClean_ = false;
}

void PaintRecord::Forced(const FaceName& /*head*/) {
  scanClean_ = false;
  ++forced_;
}

int PaintRecord::Face_Of(const FaceName& name) {
  // Most names in a row are of one object.
  if (name.object != lastObject_ || lastNumbers_ == nullptr) {
    lastObject_ = name.object;
    // The map keeps its values in place when it grows, so this pointer survives the adding of
    // other objects.
    lastNumbers_ = &faceNumbers_[name.object];
  }
  std::vector<int>& numbers = *lastNumbers_;
  const auto n = static_cast<std::size_t>(std::max(name.polygon, 0));
  // If polygon 3 of a new object is met first, the row grows to four entries, -1 in all but the
  // last, which gets the next face number.
  if (numbers.size() <= n) numbers.resize(n + 1, -1);
  if (numbers[n] < 0) {
    numbers[n] = static_cast<int>(faceSides_.size());
    faceSides_.push_back(0);
  }
  return numbers[n];
}

void PaintRecord::Paint_Sides(const FaceName& name, const Polygon& polygon, const FacePaint& paint,
                              const Edge* const* sides) {
  PaintedPiece piece;
  piece.face = Face_Of(name);
  faceSides_[static_cast<std::size_t>(piece.face)] = paint.side;
  piece.firstCorner = static_cast<std::uint32_t>(corners_.size());
  piece.corners = static_cast<std::uint32_t>(polygon.count());
  piece.leavesLines = !paint.outlined;
  piece.nearest = polygon.corners.empty() ? 0 : polygon.corners[0]->projected.z;
  piece.farthest = piece.nearest;
  for (const Vertex* v : polygon.corners) {
    corners_.push_back({v->projected.x, v->projected.y});
    depths_.push_back(v->projected.z);
    piece.nearest = std::min(piece.nearest, v->projected.z);
    piece.farthest = std::max(piece.farthest, v->projected.z);
  }
  for (std::size_t k = 0; k < polygon.count(); ++k)
    sideLines_.push_back(sides != nullptr ? sides[k] : nullptr);
  piece.firstCover = static_cast<std::uint32_t>(covers_.size());
  piece.coversKnown = scanClean_;
  // Pieces of one face share its number, so 5, 2, 5 is stored as 2, 5. After a conflict the run
  // stays empty, and coversKnown tells that from a piece with no covers.
  if (scanClean_) {
    std::sort(scanFaces_.begin(), scanFaces_.end());
    scanFaces_.erase(std::unique(scanFaces_.begin(), scanFaces_.end()), scanFaces_.end());
    covers_.insert(covers_.end(), scanFaces_.begin(), scanFaces_.end());
  }
  piece.covers = static_cast<std::uint32_t>(covers_.size()) - piece.firstCover;
  pieces_.push_back(piece);
}
