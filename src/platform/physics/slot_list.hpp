#pragma once
// Storage behind the physics ids: a slot per thing, reused after removal with a new generation so
// that old ids read invalid.
#include <cstdint>
#include <utility>
#include <vector>

namespace reef {

template <class T>
class SlotList {
 public:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };

  // Stores `value` and returns its slot index; its generation is slot(index).generation.
  uint32_t add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].value = std::move(value);
    slots_[index].live = true;
    ++live_count_;
    return index;
  }

  // Releases the slot: its value is reset and every id naming it reads invalid.
  void remove(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.live) return;
    s.value = T{};
    s.live = false;
    ++s.generation;
    free_.push_back(index);
    --live_count_;
  }

  T* find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.live && s.generation == generation ? &s.value : nullptr;
  }
  const T* find(uint32_t index, uint32_t generation) const {
    return const_cast<SlotList*>(this)->find(index, generation);
  }

  Slot& slot(uint32_t index) { return slots_[index]; }
  const Slot& slot(uint32_t index) const { return slots_[index]; }
  uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }
  uint32_t live_count() const { return live_count_; }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint32_t live_count_ = 0;
};

}  // namespace reef
