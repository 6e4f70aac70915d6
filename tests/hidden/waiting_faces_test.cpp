// The index of the waiting faces on its own: what a search finds, in list
// order, after the list has been changed as the painter changes it, also
// long after the room between two places has run out; each case both with
// the grid and with the list searched whole, as short lists are.
#include "hidden/waiting_faces.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hidden/painter.h"

namespace {

// A face whose extent is the square from (x, y) of the given side.
FaceList Square_Face(Real x, Real y, Real side) {
  auto f = std::make_unique<FaceEntry>();
  f->minX = x;
  f->minY = y;
  f->maxX = x + side;
  f->maxY = y + side;
  return f;
}

// The faces that a search from the head finds, in the order it gives them.
std::vector<const FaceEntry*> Found(WaitingFaces& waiting, const FaceEntry& head,
                                    const FaceEntry& after) {
  waiting.Find_Overlapping(head, after);
  std::vector<const FaceEntry*> found;
  while (const FaceEntry* f = waiting.Current()) {
    found.push_back(f);
    waiting.Step_On();
  }
  return found;
}

// How many faces a list may have to be searched whole: none (the grid
// always) or the index's own choice, which the short lists here are within.
class WaitingFacesTest : public ::testing::TestWithParam<std::size_t> {};

// The faces of the list after the head whose extents overlap its strictly.
std::vector<const FaceEntry*> Overlapping(const FaceList& list) {
  std::vector<const FaceEntry*> faces;
  for (const FaceEntry* f = list->next.get(); f != nullptr; f = f->next.get()) {
    if (list->minX < f->maxX && list->maxX > f->minX && list->minY < f->maxY &&
        list->maxY > f->minY) {
      faces.push_back(f);
    }
  }
  return faces;
}

TEST_P(WaitingFacesTest, FindsTheOverlappingFacesInListOrderOnly) {
  // A row of unit squares, each overlapping its neighbours by half, and one
  // far away; the head is the first.
  FaceList list;
  list = Square_Face(100, 100, 1);
  for (int i = 9; i >= 0; --i) {
    FaceList f = Square_Face(0.5 * i, 0, 1);
    f->next = std::move(list);
    list = std::move(f);
  }
  WaitingFaces waiting(list, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  EXPECT_EQ(Found(waiting, *list, *list), Overlapping(list));
  EXPECT_EQ(Found(waiting, *list, *list).size(), 1U);
  // Only faces after `after` are found: after the first, none.
  EXPECT_TRUE(Found(waiting, *list, *list->next).empty());
  // Faces that only touch the head (the square from x = 1) are not found.
  FaceEntry& second = *list->next;
  EXPECT_EQ(Found(waiting, second, second).size(), 1U);
}

TEST_P(WaitingFacesTest, PiecesLinkedAgainAndAgainAfterOneFaceKeepTheirOrder) {
  // Pieces linked after the same face, each right after it, more often than
  // the room between two places can be halved: the places are numbered
  // again, and a search still gives the list's order.
  FaceList list = Square_Face(0, 0, 4);
  list->next = Square_Face(1, 1, 2);
  list->next->next = Square_Face(2, 2, 2);
  WaitingFaces waiting(list, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  FaceEntry& face = *list->next;
  for (int i = 0; i < 200; ++i) {
    const FaceEntry* next = face.next.get();
    FaceList piece = Square_Face(1 + 0.001 * i, 1, 1);
    piece->next = std::move(face.next);
    face.next = std::move(piece);
    ASSERT_EQ(waiting.Split(face, next), face.next.get());
  }
  EXPECT_EQ(Found(waiting, *list, *list), Overlapping(list));
  EXPECT_EQ(Found(waiting, *list, *list).size(), 202U);
  // And from the middle of the list: only what follows.
  const FaceEntry* middle = list.get();
  for (int i = 0; i < 100; ++i)
    middle = middle->next.get();
  std::vector<const FaceEntry*> after;
  for (const FaceEntry* f = middle->next.get(); f != nullptr; f = f->next.get())
    after.push_back(f);
  EXPECT_EQ(Found(waiting, *list, *middle), after);
}

TEST_P(WaitingFacesTest, FacesMovedToTheFrontOverAndOver) {
  // The last face moved to the head again and again, as cycles make the
  // painter do: far more moves than there is room below the first place.
  FaceList list;
  for (int i = 0; i < 5; ++i) {
    FaceList f = Square_Face(0.1 * i, 0, 1);
    f->next = std::move(list);
    list = std::move(f);
  }
  WaitingFaces waiting(list, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  for (int i = 0; i < 100; ++i) {
    FaceEntry* prevQ = list.get();
    while (prevQ->next->next)
      prevQ = prevQ->next.get();
    FaceEntry* q = prevQ->next.get();
    FaceEntry& moved = *q;
    Move_To_Front(list, *prevQ, q);
    waiting.Moved_To_Front(moved, *prevQ);
    ASSERT_EQ(Found(waiting, *list, *list), Overlapping(list)) << "move " << i;
    EXPECT_EQ(&waiting.Before(*list->next), list.get());
  }
}

TEST_P(WaitingFacesTest, AListThatLeadsBackIntoItselfIsRefused) {
  FaceList list = Square_Face(0, 0, 1);
  list->next = Square_Face(5, 0, 1);
  list->next->next.reset(list.get());
  WaitingFaces waiting(list, GetParam());
  EXPECT_FALSE(waiting.Index_List());
  static_cast<void>(list->next->next.release());
}

TEST_P(WaitingFacesTest, ExtentsThatOnlyTouchOrOverlapByTheLeastStepAreToldApart) {
  // Bounds that no float holds, and far beyond the floats' range: a face
  // that only touches the head is not found, one that overlaps it by the
  // least step of a double is.
  const Real x = 0.1;
  const Real far = 1e300;
  FaceList list = Square_Face(x - 1, x - 1, 1);
  list->maxX = x;
  list->maxY = x;
  FaceList touching = Square_Face(x, 0, 1);
  FaceList overlapping = Square_Face(std::nextafter(x, 0.0), 0, 1);
  FaceList huge = Square_Face(-far, -far, 2 * far);
  FaceList beyond = Square_Face(far / 2, far / 2, far);
  const FaceEntry* found[] = {overlapping.get(), huge.get()};
  beyond->next = nullptr;
  huge->next = std::move(beyond);
  overlapping->next = std::move(huge);
  touching->next = std::move(overlapping);
  list->next = std::move(touching);
  WaitingFaces waiting(list, GetParam());
  ASSERT_TRUE(waiting.Index_List());
  EXPECT_EQ(Found(waiting, *list, *list), std::vector<const FaceEntry*>(found, found + 2));
  EXPECT_EQ(Found(waiting, *list, *list), Overlapping(list));
  // The face beyond the floats' range is found from one as far out.
  const FaceEntry& last = *list->next->next->next->next;
  EXPECT_EQ(Found(waiting, *list->next->next->next, *list->next->next->next),
            std::vector<const FaceEntry*>{&last});
}

INSTANTIATE_TEST_SUITE_P(GridAndWhole, WaitingFacesTest,
                         ::testing::Values(std::size_t{0}, WaitingFaces::fewFaces),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return info.param == 0 ? std::string("Grid") : std::string("Whole");
                         });

}  // namespace
