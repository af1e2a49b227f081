#pragma once
// Values addressed by index + generation ids (NavMeshId, NavAgentId): the engine's slot pool.
#include "platform/base/slot_pool.hpp"

namespace reef {

template <class Id, class T>
using NavSlots = SlotPool<Id, T>;

}  // namespace reef
