#pragma once
// Storage behind the renderer's handles: values in reusable slots, each slot counting generations.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/render_id.hpp"

namespace reef::render {

template <class IdT, class T>
class SlotPool {
 public:
  IdT insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[index].value = std::move(value);
    return {index, slots_[index].generation};
  }

  T* get(IdT id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.value && s.generation == id.generation ? &*s.value : nullptr;
  }
  const T* get(IdT id) const { return const_cast<SlotPool*>(this)->get(id); }

  // Hands the value back so the caller can release what it holds; nullopt for a stale id.
  std::optional<T> erase(IdT id) {
    if (!get(id)) return std::nullopt;
    Slot& s = slots_[id.index];
    std::optional<T> out = std::move(s.value);
    s.value.reset();
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    return out;
  }

  template <class F>
  void for_each(F&& f) {
    for (Slot& s : slots_)
      if (s.value) f(*s.value);
  }

  size_t size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace reef::render
