// The open-addressing table of the build index: every key inserted is found
// with its value, through growth and through collisions; no other key is.
#include "scene/pointer_table.h"

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Mixed {
  std::size_t operator()(int key) const {
    return static_cast<std::size_t>(key) * 0x9E3779B97F4A7C15ULL;
  }
};
// Every key in one slot's run: the probing alone tells them apart.
struct Colliding {
  std::size_t operator()(int /*key*/) const { return 7; }
};

template <typename Hash>
void Expect_Finds_Exactly(int count) {
  std::vector<int> values(static_cast<std::size_t>(count));
  PointerTable<int, int, Hash> table;
  EXPECT_EQ(table.Find(0), nullptr);
  for (int k = 0; k < count; ++k) {
    table.Insert(k * 3, &values[static_cast<std::size_t>(k)]);
    ASSERT_EQ(table.Find(k * 3), &values[static_cast<std::size_t>(k)]) << k;
  }
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(table.Find(k * 3), &values[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(table.Find(k * 3 + 1), nullptr) << k;
  }
}

TEST(PointerTable, FindsEveryKeyInsertedThroughGrowth) {
  Expect_Finds_Exactly<Mixed>(100'000);
}

TEST(PointerTable, FindsEveryKeyWhenAllHashesCollide) {
  Expect_Finds_Exactly<Colliding>(2'000);
}

}  // namespace
