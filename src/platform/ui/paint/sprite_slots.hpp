#pragma once
// Storage behind SpriteId: slots reused after destroy, each reuse with a new generation so a stale
// id finds nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

template <class T>
class SpriteSlots {
 public:
  SpriteId insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.live = true;
    return {index, slot.generation};
  }

  // False when the id was not live.
  bool erase(SpriteId id) {
    Slot* slot = find(id);
    if (!slot) return false;
    slot->value = T{};
    slot->live = false;
    if (++slot->generation == 0) slot->generation = 1;  // 0 is the never-issued generation
    free_.push_back(id.index);
    return true;
  }

  T* get(SpriteId id) {
    Slot* slot = find(id);
    return slot ? &slot->value : nullptr;
  }
  const T* get(SpriteId id) const { return const_cast<SpriteSlots*>(this)->get(id); }

  // Calls f(value) for every live value.
  template <class F>
  void each(F&& f) {
    for (Slot& slot : slots_) {
      if (slot.live) f(slot.value);
    }
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };
  Slot* find(SpriteId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot : nullptr;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace reef::paint
