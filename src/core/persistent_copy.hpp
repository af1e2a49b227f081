#pragma once
// Persistent singleton components (the settings accessor, the sound controller, the screen relay):
// the first copy of a run stays for good; a copy that a later scene load brings removes itself.
#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

// Removes a later copy with its object. The object is deactivated at once, so nothing on it takes
// another step before the end-of-frame destruction. When the first copy sits on that object or
// below it, only the later component goes, so the first one stays.
void remove_later_copy(Component& copy, const Component& first);

// With a live `instance` other than `self`: removes `self` and returns false. Otherwise `self`
// becomes the instance, its object is kept across scene loads, and the result is true.
template <class T>
bool keep_first_copy(T& self, Ref<T>& instance) {
  if (T* first = instance.get(); first && first != &self) {
    remove_later_copy(self, *first);
    return false;
  }
  instance = Ref<T>(&self);
  self.runtime().dont_destroy_on_load(self.object());
  return true;
}

}  // namespace reef::game
