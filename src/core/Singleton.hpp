#pragma once
// Generic base of a component type T that has one instance per run, created on demand as a
// component of the shared host object (so it survives every scene load).
//
//   class Game_Controller : public Singleton<Game_Controller> { ... };
//   Game_Controller& hub = Game_Controller::Instance(rt);
#include <functional>
#include <utility>

#include "core/SingletonManager.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

template <class T>
class Singleton : public Component {
 public:
  // Class-level state, one per T per run.
  struct ClassLevel {
    Ref<T> _instance;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  // The one instance, added to the host object when absent.
  static T& Instance(Runtime& rt) {
    Ref<T>& instance = class_level(rt)._instance;
    if (!instance) instance = Ref<T>(SingletonManager::hostObject(rt).template add_component<T>());
    return *instance;
  }
  // Forces creation.
  static void Instantiate(Runtime& rt) { class_level(rt)._instance = Ref<T>(&Instance(rt)); }

  // Runs `sequence` to its end on the instance, then calls `action` once.
  static void StartSequenceThen(Runtime& rt, Sequence sequence, std::function<void()> action) {
    T& self = Instance(rt);
    self.start_sequence(self.then(std::move(sequence), std::move(action)));
  }

  // The first live T, however it came to exist (scene data too), stays the instance; a later one
  // removes itself, so the running one keeps its state and handles.
  void on_create() override {
    Ref<T>& instance = class_level(runtime())._instance;
    if (T* first = instance.get(); first && first != this) {
      runtime().log().info("a second {} on \"{}\" removes itself; the running one stays", type_name(),
                           object().path());
      runtime().destroy(*this);
      return;
    }
    instance = Ref<T>(static_cast<T*>(this));
  }

 private:
  Sequence then(Sequence sequence, std::function<void()> action) {
    co_await std::move(sequence);
    action();
  }
};

}  // namespace reef::game
