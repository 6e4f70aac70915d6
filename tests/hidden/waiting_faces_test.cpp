// The index of the waiting faces on its own: what a search finds, in list
// order, after the list has been changed as the painter changes it, also
// long after the room between two places has run out; each case both with
// the grid and with the list searched whole, as short lists are.
#include "hidden/waiting_faces.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hidden/painter.h"

namespace {

// Appends a face whose extent is the square from (x, y) of the given side,
// linked after `after` (at the end of the list when after is none and the
// list has faces, as the head when it has none).
FaceNumber Square_Face(DrawingFaces& d, Real x, Real y, Real side, FaceNumber after = noFace) {
  const FaceNumber face = d.Add_Face();
  d.bounds[face] = {x, y, x + side, y + side};
  if (d.head == noFace) {
    d.head = face;
  } else {
    if (after == noFace) {
      after = d.head;
      while (d.next[after] != noFace)
        after = d.next[after];
    }
    d.next[face] = d.next[after];
    d.next[after] = face;
  }
  return face;
}

// The faces that a search from the head finds, in the order it gives them.
std::vector<FaceNumber> Found(WaitingFaces& waiting, FaceNumber head, FaceNumber after) {
  waiting.Find_Overlapping(head, after);
  std::vector<FaceNumber> found;
  for (FaceNumber f = waiting.Current(); f != noFace; f = waiting.Current()) {
    found.push_back(f);
    waiting.Step_On();
  }
  return found;
}

// How many faces a list may have to be searched whole: none (the grid
// always) or the index's own choice, which the short lists here are within.
class WaitingFacesTest : public ::testing::TestWithParam<std::size_t> {};

// The faces of the list after the head whose extents overlap its strictly.
std::vector<FaceNumber> Overlapping(const DrawingFaces& d) {
  std::vector<FaceNumber> faces;
  const FaceBounds& head = d.bounds[d.head];
  for (FaceNumber f = d.next[d.head]; f != noFace; f = d.next[f]) {
    const FaceBounds& b = d.bounds[f];
    if (head.minX < b.maxX && head.maxX > b.minX && head.minY < b.maxY && head.maxY > b.minY)
      faces.push_back(f);
  }
  return faces;
}

TEST_P(WaitingFacesTest, FindsTheOverlappingFacesInListOrderOnly) {
  // A row of unit squares, each overlapping its neighbours by half, and one
  // far away; the head is the first.
  DrawingFaces d;
  for (int i = 0; i < 10; ++i)
    Square_Face(d, 0.5 * i, 0, 1);
  Square_Face(d, 100, 100, 1);
  WaitingFaces waiting(d, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  EXPECT_EQ(Found(waiting, d.head, d.head), Overlapping(d));
  EXPECT_EQ(Found(waiting, d.head, d.head).size(), 1U);
  // Only faces after `after` are found: after the first, none.
  EXPECT_TRUE(Found(waiting, d.head, d.next[d.head]).empty());
  // Faces that only touch the head (the square from x = 1) are not found.
  const FaceNumber second = d.next[d.head];
  EXPECT_EQ(Found(waiting, second, second).size(), 1U);
}

TEST_P(WaitingFacesTest, PiecesLinkedAgainAndAgainAfterOneFaceKeepTheirOrder) {
  // Pieces linked after the same face, each right after it, more often than
  // the room between two places can be halved: the places are numbered
  // again, and a search still gives the list's order.
  DrawingFaces d;
  Square_Face(d, 0, 0, 4);
  const FaceNumber face = Square_Face(d, 1, 1, 2);
  Square_Face(d, 2, 2, 2);
  WaitingFaces waiting(d, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  for (int i = 0; i < 200; ++i) {
    const FaceNumber next = d.next[face];
    const FaceNumber piece = Square_Face(d, 1 + 0.001 * i, 1, 1, face);
    ASSERT_EQ(waiting.Split(face, next), piece);
  }
  EXPECT_EQ(Found(waiting, d.head, d.head), Overlapping(d));
  EXPECT_EQ(Found(waiting, d.head, d.head).size(), 202U);
  // And from the middle of the list: only what follows.
  FaceNumber middle = d.head;
  for (int i = 0; i < 100; ++i)
    middle = d.next[middle];
  std::vector<FaceNumber> after;
  for (FaceNumber f = d.next[middle]; f != noFace; f = d.next[f])
    after.push_back(f);
  EXPECT_EQ(Found(waiting, d.head, middle), after);
}

TEST_P(WaitingFacesTest, FacesMovedToTheFrontOverAndOver) {
  // The last face moved to the head again and again, as cycles make the
  // painter do: far more moves than there is room below the first place.
  DrawingFaces d;
  for (int i = 0; i < 5; ++i)
    Square_Face(d, 0.4 - 0.1 * i, 0, 1);
  WaitingFaces waiting(d, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  for (int i = 0; i < 100; ++i) {
    FaceNumber prevQ = d.head;
    while (d.next[d.next[prevQ]] != noFace)
      prevQ = d.next[prevQ];
    FaceNumber q = d.next[prevQ];
    const FaceNumber moved = q;
    Move_To_Front(d, prevQ, q);
    EXPECT_EQ(q, noFace);
    waiting.Moved_To_Front(moved, prevQ);
    ASSERT_EQ(Found(waiting, d.head, d.head), Overlapping(d)) << "move " << i;
    EXPECT_EQ(waiting.Before(d.next[d.head]), d.head);
  }
}

TEST_P(WaitingFacesTest, AListThatLeadsBackIntoItselfIsRefused) {
  DrawingFaces d;
  const FaceNumber first = Square_Face(d, 0, 0, 1);
  const FaceNumber second = Square_Face(d, 5, 0, 1);
  d.next[second] = first;
  WaitingFaces waiting(d, GetParam());
  EXPECT_FALSE(waiting.Index_List());
}

TEST_P(WaitingFacesTest, ExtentsThatOnlyTouchOrOverlapByTheLeastStepAreToldApart) {
  // Bounds that no float holds, and far beyond the floats' range: a face
  // that only touches the head is not found, one that overlaps it by the
  // least step of a double is.
  const Real x = 0.1;
  const Real far = 1e300;
  DrawingFaces d;
  const FaceNumber head = Square_Face(d, x - 1, x - 1, 1);
  d.bounds[head].maxX = x;
  d.bounds[head].maxY = x;
  Square_Face(d, x, 0, 1);
  const FaceNumber overlapping = Square_Face(d, std::nextafter(x, 0.0), 0, 1);
  const FaceNumber huge = Square_Face(d, -far, -far, 2 * far);
  const FaceNumber beyond = Square_Face(d, far / 2, far / 2, far);
  WaitingFaces waiting(d, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  EXPECT_EQ(Found(waiting, head, head), (std::vector<FaceNumber>{overlapping, huge}));
  EXPECT_EQ(Found(waiting, head, head), Overlapping(d));
  // The face beyond the floats' range is found from one as far out.
  EXPECT_EQ(Found(waiting, huge, huge), std::vector<FaceNumber>{beyond});
}

INSTANTIATE_TEST_SUITE_P(GridAndWhole, WaitingFacesTest,
                         ::testing::Values(std::size_t{0}, WaitingFaces::fewFaces),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return info.param == 0 ? std::string("Grid") : std::string("Whole");
                         });

}  // namespace
