#pragma once
// Values addressed by index + generation ids (NavMeshId, NavAgentId). A destroyed slot bumps its
// generation so stale ids miss, and is reused by the next insert.
#include <cstdint>
#include <optional>
#include <vector>

namespace reef {

template <class Id, class T>
class NavSlots {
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
    slots_[index].value.emplace(std::move(value));
    return Id{index, slots_[index].generation};
  }

  T* get(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.generation == id.generation && s.value ? &*s.value : nullptr;
  }
  const T* get(Id id) const { return const_cast<NavSlots*>(this)->get(id); }

  bool erase(Id id) {
    if (!get(id)) return false;
    Slot& s = slots_[id.index];
    s.value.reset();
    // Generation 0 is reserved for "no id", so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    return true;
  }

  // Calls f(id, value) for every live value.
  template <class F>
  void for_each(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) f(Id{i, slots_[i].generation}, *slots_[i].value);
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

}  // namespace reef
