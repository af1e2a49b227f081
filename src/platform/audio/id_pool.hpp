#pragma once
// Slots addressed by small-value ids (index + generation). Erasing a slot moves its generation on,
// so every id still naming it reads absent; the slot is then reused by a later insert.
#include <cstdint>
#include <utility>
#include <vector>

namespace reef {

// `Id` is a struct of `uint32_t index, generation`, where generation 0 means empty.
template <class Id, class T>
class IdPool {
 public:
  Id insert(T value) {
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
    ++live_;
    return Id{index, slot.generation};
  }

  void erase(Id id) {
    if (!get(id)) return;
    Slot& slot = slots_[id.index];
    slot.live = false;
    slot.value = T{};
    // Generation 0 is the empty id, so it is skipped when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
  }

  T* get(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot.value : nullptr;
  }
  const T* get(Id id) const { return const_cast<IdPool*>(this)->get(id); }

  int size() const { return live_; }

  // Calls f(id, value) for every live slot.
  template <class F>
  void for_each(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) f(Id{i, slots_[i].generation}, slots_[i].value);
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  int live_ = 0;
};

}  // namespace reef
