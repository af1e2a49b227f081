#pragma once
// Storage behind SpriteId: the engine's slot pool, so a stale id finds nothing.
#include "platform/base/slot_pool.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

template <class T>
class SpriteSlots : public SlotPool<SpriteId, T> {
 public:
  // Calls f(value) for every live value.
  template <class F>
  void each(F&& f) {
    this->for_each([&](SpriteId, T& value) { f(value); });
  }
};

}  // namespace reef::paint
