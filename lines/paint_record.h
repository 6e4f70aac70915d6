// What a hidden-line drawing painted, in the order it painted it: every
// piece's outline on the screen, which face of the store it is a piece of,
// which of its sides are lines (and of which store edge), and the faces that
// were still waiting and overlapped it when it was painted, as the painter's
// own index found them. All a line's visibility needs, and nothing drawn.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hidden/paint_observer.h"
#include "scene/store.h"

// A point of the picture: viewport pixels, not truncated, y down.
struct PicturePoint {
  double x = 0;
  double y = 0;
};

struct PaintedPiece {
  int face = 0;                   // the store face it is a piece of (PaintRecord::Faces)
  std::uint32_t firstCorner = 0;  // its corners, in PaintRecord::corners
  std::uint32_t corners = 0;
  // The faces that may cover it, painted after it: begin and end in
  // PaintRecord::covers; when unknown (a forced paint ends a scan that met
  // conflicts), every piece painted later must be looked at.
  std::uint32_t firstCover = 0;
  std::uint32_t covers = 0;
  bool coversKnown = true;
  // Filled alone (a model's face), leaving the silhouettes it only touches;
  // its corners' depths, nearest and farthest (world units).
  bool leavesLines = false;
  double nearest = 0;
  double farthest = 0;
};

class PaintRecord final : public PaintObserver {
 public:
  void Drawing_Starts(long faces) override;
  void Scan(long number, const FaceName& head) override;
  void Compare(const FaceName& p, const FaceName& q, const Comparison& how) override;
  void Move(const FaceName& q, const FaceName& p, bool bothMarked) override;
  void Split(const FaceName& face, const FaceName& alongPlaneOf, const FaceName& kept,
             const FaceName* piece) override;
  void Forced(const FaceName& head) override;
  void Paint_Sides(const FaceName& face, const Polygon& polygon, const FacePaint& paint,
                   const Edge* const* sides) override;

  // In paint order.
  const std::vector<PaintedPiece>& Pieces() const { return pieces_; }
  const std::vector<PicturePoint>& Corners() const { return corners_; }
  // By corner, as Corners(): its depth (world units).
  const std::vector<double>& Depths() const { return depths_; }
  // By corner, as Corners(): the store edge of the side that ends at that
  // corner (from the piece's last corner for its first), or none for a side
  // a split or the near clip made.
  const std::vector<const Edge*>& Side_Lines() const { return sideLines_; }
  // The covering faces of each piece, as PaintedPiece::firstCover says.
  const std::vector<int>& Covers() const { return covers_; }
  // By face: the side of its plane the eye is on (FaceEntry::side, 1 or 2;
  // 0 before its first piece is painted).
  const std::vector<std::uint8_t>& Face_Sides() const { return faceSides_; }
  std::size_t Faces() const { return faceSides_.size(); }
  long Forced_Paints() const { return forced_; }

 private:
  int Face_Of(const FaceName& name);

  std::vector<PaintedPiece> pieces_;
  std::vector<PicturePoint> corners_;
  std::vector<double> depths_;
  std::vector<const Edge*> sideLines_;
  std::vector<int> covers_;
  std::vector<std::uint8_t> faceSides_;
  // By object and polygon number.
  std::unordered_map<const SceneObject*, std::vector<int>> faceNumbers_;
  const SceneObject* lastObject_ = nullptr;
  std::vector<int>* lastNumbers_ = nullptr;  // faceNumbers_[lastObject_]
  // The scan in hand: the faces it compared with the head, and whether it
  // met a conflict (a move or a split).
  std::vector<int> scanFaces_;
  bool scanClean_ = true;
  long forced_ = 0;
};
