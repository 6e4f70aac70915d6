// A list that keeps up to N items in place and only a longer one on the heap,
// so that drawing the usual short polygon allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

template <typename T, std::size_t N>
class ShortList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "the items are plain records");

 public:
  ShortList() = default;
  explicit ShortList(std::size_t size) { Resize(size); }
  ShortList(const ShortList&) = delete;
  ShortList& operator=(const ShortList&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return items_; }
  T* end() { return items_ + size_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + size_; }
  T* data() { return items_; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }

  void clear() { size_ = 0; }
  void push_back(const T& item) {
    if (size_ == capacity_) Grow(2 * capacity_);
    items_[size_++] = item;
  }
  // Items beyond the old size are value-initialised.
  void Resize(std::size_t size) {
    if (size > capacity_) Grow(size);
    std::fill(items_ + std::min(size_, size), items_ + size, T{});
    size_ = size;
  }

 private:
  void Grow(std::size_t capacity) {
    std::vector<T> larger(capacity);
    std::copy(items_, items_ + size_, larger.begin());
    heap_ = std::move(larger);
    items_ = heap_.data();
    capacity_ = capacity;
  }

  // Room for N items, which come to be as they are set: nothing is written
  // before an item is (items are plain records).
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the room of N items, pointers too
  alignas(T) std::byte inPlace_[N * sizeof(T)];
  std::vector<T> heap_;
  T* items_ = std::launder(reinterpret_cast<T*>(inPlace_));
  std::size_t capacity_ = N;
  std::size_t size_ = 0;
};
