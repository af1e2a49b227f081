#pragma once
// Storage behind SourceId: the engine's generation-counted slot pool, counted as the audio stats'
// int.
#include "platform/base/slot_pool.hpp"

namespace reef {

template <class Id, class T>
class IdPool : public SlotPool<Id, T> {
 public:
  int size() const { return static_cast<int>(SlotPool<Id, T>::size()); }
};

}  // namespace reef
