#pragma once
// Storage behind the renderer's handles: the engine's slot pool, with erase handing the value back
// so the renderer can release the GL objects it holds.
#include <optional>

#include "platform/base/slot_pool.hpp"
#include "platform/render/render_id.hpp"

namespace reef::render {

template <class IdT, class T>
class SlotPool : public reef::SlotPool<IdT, T> {
 public:
  // nullopt for a stale id.
  std::optional<T> erase(IdT id) { return this->take(id); }

  // Calls f(value) for every live value.
  template <class F>
  void for_each(F&& f) {
    reef::SlotPool<IdT, T>::for_each([&](IdT, T& value) { f(value); });
  }
};

}  // namespace reef::render
