// The faces of one drawing still waiting to be drawn, indexed by their screen
// extents and by their places in the face list. A comparison of the head with
// a face whose extent does not overlap the head's strictly changes nothing, so
// a scan need only visit the faces that the index finds, in list order. The
// places are ListPlaces'; a short list is searched whole (WholeSearch), a
// long one through its grid (ExtentGrid).
#pragma once

#include <cstddef>
#include <vector>

#include "hidden/drawing_faces.h"
#include "hidden/extent_grid.h"
#include "hidden/list_places.h"
#include "hidden/whole_search.h"

class WaitingFaces {
 public:
  // Lists of at most this many faces are searched whole, four faces at a
  // time, which costs less than the grid's cells while the faces are few.
  static constexpr std::size_t fewFaces = 384;

  // Indexes nothing yet; drawing holds the faces and their list.
  // Lists of at most `few` faces are searched whole.
  explicit WaitingFaces(const DrawingFaces& drawing, std::size_t few = fewFaces)
      : d_(drawing), places_(drawing), few_(few) {}

  // Indexes every face of the list. False when the list leads back to a face
  // it has already passed: a list without an end.
  bool Index_List();

  // The rest of a scan: the faces after `after` in the list whose extents
  // overlap the head's strictly, to be met in list order.
  void Find_Overlapping(FaceNumber head, FaceNumber after);
  // The face to compare next in the scan, or none.
  FaceNumber Current() const { return found_.empty() ? noFace : found_.back().second; }
  void Step_On() { found_.pop_back(); }

  // The face right before face in the list (face is not the head).
  FaceNumber Before(FaceNumber face) const { return places_.Before(face); }

  // After Move_To_Front took face from behind prevQ to the head of the list.
  void Moved_To_Front(FaceNumber face, FaceNumber prevQ) { places_.Moved_To_Front(face, prevQ); }
  // After a split of face, whose next face was `next` before: the face has a
  // new extent, and the piece the split linked right after it, if any, joins
  // the waiting faces. Returns that piece, or none.
  FaceNumber Split(FaceNumber face, FaceNumber next);
  // A piece linked right after the current face is met next, after the
  // current face, when its extent overlaps the head's.
  void Meet_Next(FaceNumber piece, FaceNumber head);
  // Before the head is drawn and released.
  void Head_Drawn(FaceNumber head);

 private:
  bool Searched_Whole() const { return !whole_.Empty(); }

  const DrawingFaces& d_;
  ListPlaces places_;
  std::size_t few_;
  WholeSearch whole_;             // when the list is short
  ExtentGrid grid_;               // when it is long
  std::vector<FoundFace> found_;  // places and faces, the last last
};
