#pragma once
// Liveness-aware handles. A `Ref<T>` names a scene object or a component by slot index and
// generation; once its target is destroyed the slot's generation moves on and every Ref to it reads
// absent. Nothing in the engine or the game keeps a raw pointer across frames: keep a Ref.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/base/slot_pool.hpp"

namespace reef {

class Component;
class SceneObject;

// Slots for one kind of thing (objects or components). Owned by the Runtime; its address is stable.
template <class Base>
class SlotTable {
 public:
  using Id = SlotId;

  Id insert(Base* item) { return slots_.insert(item); }
  void erase(Id id) { slots_.erase(id); }
  Base* get(uint32_t index, uint32_t generation) const {
    Base* const* item = slots_.get({index, generation});
    return item ? *item : nullptr;
  }
  size_t size() const { return slots_.size(); }

 private:
  SlotPool<Id, Base*> slots_;
};

template <class T>
using RefBase = std::conditional_t<std::is_same_v<std::remove_cv_t<T>, SceneObject>, SceneObject, Component>;

// A handle to a component (T derives from Component) or a scene object (T = SceneObject).
template <class T>
class Ref {
 public:
  using Base = RefBase<T>;
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes the target's current identity; null gives an absent handle. Explicit, so a raw pointer
  // never turns into a handle (or a handle's target into a stored pointer) unnoticed.
  explicit Ref(T* target) {
    if (target) {
      table_ = target->slot_table();
      id_ = target->slot_id();
    }
  }
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!table_) return nullptr;
    return static_cast<T*>(table_->get(id_.index, id_.generation));
  }
  // Dereferencing an absent handle is a fault: debug builds stop on it at once.
  T* operator->() const { return present(); }
  T& operator*() const { return *present(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.table_ == b.table_ && a.id_.index == b.id_.index && a.id_.generation == b.id_.generation;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  T* present() const {
    T* target = get();
    assert(target && "dereferenced an absent Ref: check it (if (ref) ...) first");
    return target;
  }

  const SlotTable<Base>* table_ = nullptr;
  typename SlotTable<Base>::Id id_{};
};

using ObjectRef = Ref<SceneObject>;

}  // namespace reef
