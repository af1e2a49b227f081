/*
 * Removes a duplicate component together with its object, unless the first copy sits within that
 * object, which is_within finds by walking up the parents.
 */
#include "core/persistent_copy.hpp"

namespace reef::game {

namespace {

bool is_within(const SceneObject* object, const SceneObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

}  // namespace

void remove_later_copy(Component& copy, const Component& first) {
  Runtime& rt = copy.runtime();
  SceneObject& doomed = copy.object();
  if (is_within(&first.object(), doomed)) {
    rt.destroy(copy);
    return;
  }
  doomed.set_active(false);
  rt.destroy(doomed);
}

}  // namespace reef::game
