#pragma once
// Values addressed by small-value ids (index + generation). Erasing a slot moves its generation on,
// so every id still naming it reads absent; the slot is then reused by a later insert. Generation 0
// is never issued, so a default-constructed id names nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace reef {

// Id for pools whose users have no id type of their own.
struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const SlotId&) const = default;
};

// `Id` is an aggregate of `uint32_t index, generation` (in that order). `T` is stored inline and
// must be default-constructible: a free slot holds T{}, so erasing releases what the value owned.
template <class Id, class T>
class SlotPool {
 public:
  Id insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.live = true;
    return Id{index, slot.generation};
  }

  // False when the id named nothing live.
  bool erase(Id id) { return release(id, nullptr); }

  // Erases and hands the value back, so the caller can free what it holds; nullopt for a stale id.
  std::optional<T> take(Id id) {
    std::optional<T> out;
    release(id, &out);
    return out;
  }

  T* get(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot.value : nullptr;
  }
  const T* get(Id id) const { return const_cast<SlotPool*>(this)->get(id); }

  // Number of live values.
  size_t size() const { return slots_.size() - free_.size(); }

  // Calls f(id, value) for every live value, in slot order.
  template <class F>
  void for_each(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) f(Id{i, slots_[i].generation}, slots_[i].value);
  }

  // Slot-index access for users that keep raw indices (e.g. in a third-party library's user data).
  // Indices run below slot_count(); a free slot reports live false and holds T{}.
  uint32_t slot_count() const { return static_cast<uint32_t>(slots_.size()); }
  bool live_at(uint32_t index) const { return slots_[index].live; }
  uint32_t generation_at(uint32_t index) const { return slots_[index].generation; }
  T& value_at(uint32_t index) { return slots_[index].value; }
  const T& value_at(uint32_t index) const { return slots_[index].value; }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };

  bool release(Id id, std::optional<T>* out) {
    if (!get(id)) return false;
    Slot& slot = slots_[id.index];
    if (out) out->emplace(std::move(slot.value));
    slot.value = T{};
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the never-issued generation
    free_.push_back(id.index);
    return true;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace reef
