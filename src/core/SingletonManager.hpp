#pragma once
// Keeper of the shared host object on which singleton components live. It survives scene loads.
#include "platform/runtime/handle.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class SingletonManager {
 public:
  // Class-level state, one per run.
  struct ClassLevel {
    ObjectRef _hostObject;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  // The host object "-SingletonManager", made (and marked persistent) when absent.
  static SceneObject& hostObject(Runtime& rt);
};

}  // namespace reef::game
