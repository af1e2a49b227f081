#pragma once
// Storage behind the physics ids: the engine's slot pool, in its words, addressed by raw slot index
// because Bullet objects carry that index as their user data.
#include <cstdint>
#include <utility>

#include "platform/base/slot_pool.hpp"

namespace reef {

template <class T>
class SlotList {
 public:
  // One slot's state; `value` is T{} while the slot is free.
  template <class V>
  struct SlotView {
    V& value;
    uint32_t generation;
    bool live;
  };

  // Stores `value` and returns its slot index; its generation is slot(index).generation.
  uint32_t insert(T value) { return pool_.insert(std::move(value)).index; }

  // Releases the slot: its value is reset and every id naming it reads invalid.
  void erase(uint32_t index) {
    if (index < pool_.slot_count()) pool_.erase({index, pool_.generation_at(index)});
  }

  T* get(uint32_t index, uint32_t generation) { return pool_.get({index, generation}); }
  const T* get(uint32_t index, uint32_t generation) const { return pool_.get({index, generation}); }

  SlotView<T> slot(uint32_t index) {
    return {pool_.value_at(index), pool_.generation_at(index), pool_.live_at(index)};
  }
  SlotView<const T> slot(uint32_t index) const {
    return {pool_.value_at(index), pool_.generation_at(index), pool_.live_at(index)};
  }
  // Slots ever made, live or free: the bound for raw indices.
  uint32_t slot_count() const { return pool_.slot_count(); }

 private:
  SlotPool<SlotId, T> pool_;
};

}  // namespace reef
