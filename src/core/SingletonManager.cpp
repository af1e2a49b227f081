/*
 * Makes the shared host object on first use and returns the same one while it lives.
 */
#include "core/SingletonManager.hpp"

namespace reef::game {

SceneObject& SingletonManager::hostObject(Runtime& rt) {
  ObjectRef& host = class_level(rt)._hostObject;
  if (!host) {
    SceneObject& made = rt.create_object("-SingletonManager");
    rt.dont_destroy_on_load(made);
    host = ObjectRef(&made);
  }
  return *host;
}

}  // namespace reef::game
