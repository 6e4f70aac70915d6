// A hash table by open addressing for building large solids: keys mapped to
// pointers, nullptr marking an empty slot. A lookup is mostly one probe into
// one array, where a map of nodes costs a cache miss for the bucket and
// another for the node.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Linear probing in a power-of-two array kept at most half full. Hash gives
// well-mixed bits: the low ones pick the slot.
template <typename Key, typename Value, typename Hash>
class PointerTable {
 public:
  // The value at key, or nullptr.
  Value* Find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Hash{}(key)&mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.value == nullptr) return nullptr;
      if (slot.key == key) return slot.value;
    }
  }
  // Adds a key that is not in the table yet, with a value that is not null.
  void Insert(const Key& key, Value* value) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Place(key, value);
    ++count_;
  }

 private:
  struct Slot {
    Key key{};
    Value* value = nullptr;
  };

  void Place(const Key& key, Value* value) {
    std::size_t i = Hash{}(key)&mask_;
    while (slots_[i].value != nullptr)
      i = (i + 1) & mask_;
    slots_[i] = {key, value};
  }
  void Grow() {
    constexpr std::size_t firstSize = 64;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max(firstSize, 2 * old.size()), Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.value != nullptr) Place(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};
