#pragma once
// The running game: every scene object and component, the frame, time, the scheduler, the
// services and the game's class-level state. One Runtime per run; a test builds its own, so every
// test starts from a fresh game.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/runtime/contact.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/runtime/scheduler.hpp"
#include "platform/runtime/system.hpp"
#include "platform/runtime/time.hpp"

namespace reef {

struct RuntimeConfig {
  // > 0: every frame advances real time by exactly this much (headless, repeatable runs);
  // 0: frames measure the wall clock.
  double fixed_frame_time = 1.0 / 60.0;
  float fixed_delta_time = 0.02f;
  float maximum_delta_time = 1.0f / 3.0f;
  uint64_t seed = 1;
};

enum class ContactCallback { TriggerEnter, TriggerExit, CollisionEnter };

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // --- Objects -------------------------------------------------------------------------------
  // A new, active object at the top level (or under `parent`), part of the game at once.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // Loaders build whole files staged (no steps run, invisible to the game), then commit them in
  // file order, or discard them when the file had a fault.
  SceneObject& create_staged_object(std::string name, SceneObject* parent);
  void commit_staged(const std::vector<SceneObject*>& roots);
  void discard_staged(const std::vector<SceneObject*>& roots);

  // Destruction happens at the end of the frame (after `delay` seconds of game time, if given).
  void destroy(SceneObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  // Marks the object's top-level object to survive scene loads.
  void dont_destroy_on_load(SceneObject& object);
  // Destroys every top-level object that is not persistent, now (a scene change).
  void unload_scene();

  // An active object by name, or by "Root/Child" path; null when none.
  SceneObject* find(std::string_view name_or_path) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_object_of_type() const {
    T* found = nullptr;
    for_each_active([&](SceneObject& o) {
      if (!found) found = o.get_component<T>();
    });
    return found;
  }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  size_t object_count() const { return objects_.size(); }

  // --- Time and frames -------------------------------------------------------------------------
  const Time& time() const { return time_; }
  void set_time_scale(float scale) { time_.time_scale = scale < 0 ? 0 : scale; }
  void set_fixed_delta_time(float step) { time_.fixed_delta_time = step > 0 ? step : 0.02f; }
  // Frames from now on advance real time by exactly `seconds` (> 0), as a replay needs.
  void set_frame_time(double seconds) {
    if (seconds > 0) config_.fixed_frame_time = seconds;
  }
  // Time since the scene loaded counts from now.
  void mark_level_loaded() { time_.level_load_time = time_.time; }
  // One frame, in the order written in runtime.cpp.
  void frame();
  void run_frames(int count);
  // Runs frames until `seconds` of game time have passed (at most `max_frames`).
  void run_seconds(double seconds, int max_frames = 10'000'000);

  // --- Services --------------------------------------------------------------------------------
  Log& log() { return *log_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  template <class S>
  S* service() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  template <class S>
  void set_service(std::shared_ptr<S> s) {
    services_[typeid(S)] = std::move(s);
  }
  // A service that takes part in the frame; hooks run in the order systems were added.
  void add_system(std::shared_ptr<System> system) { systems_.push_back(std::move(system)); }
  void remove_system(System* system);

  // The game's class-level state of type T (one per run), made on first use.
  template <class T>
  T& class_state() {
    auto& slot = class_state_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  void request_quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }

  // Logs an exception that escaped a step, with the object's path and the component's type.
  void report_exception(const Component* c, std::string_view where, std::exception_ptr error);
  // Delivers a trigger or collision callback to every component of `object`.
  void deliver_contact(SceneObject& object, ContactCallback event, const Contact& contact);

  const SlotTable<SceneObject>& object_table() const { return objects_; }
  const SlotTable<Component>& component_table() const { return components_; }

 private:
  friend class SceneObject;
  friend class Component;

  void register_component(Component& c, SceneObject& o);
  // Brings a component's steps up to date with its enabled flag and its object's state.
  void refresh(Component& c);
  void refresh_subtree(SceneObject& o);
  void destroy_now(SceneObject& o);
  void destroy_component_now(Component& c);
  void stop_sequences(Component& c);
  void run_starts();
  template <class Fn>
  void each_live(StepPass pass, Fn&& fn, const char* step);
  void physics_steps();
  void end_of_frame();
  void compact_passes();
  // Sorts each pass by its types' execution order when a component joined out of order.
  void order_passes();
  void prune_roots();
  void for_each_active(const std::function<void(SceneObject&)>& fn) const;
  double next_real_delta();

  template <class Fn>
  void guarded(Component& c, const char* step, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      report_exception(&c, step, std::current_exception());
    }
  }

  std::unique_ptr<Log> log_;
  Random random_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<System>> systems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> class_state_;

  RuntimeConfig config_;
  Time time_;
  double physics_accumulator_ = 0;
  std::chrono::steady_clock::time_point last_frame_;
  bool quit_ = false;

  SlotTable<SceneObject> objects_;
  SlotTable<Component> components_;
  std::vector<std::unique_ptr<SceneObject>> object_store_;  // by slot index
  std::vector<SceneObject*> roots_;
  bool roots_dirty_ = false;
  int batch_depth_ = 0;  // > 0 while a batch of destructions runs
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  // Per pass (update, physics step, overlay): the live components that take part, in the order
  // they went live; null = no longer live (compacted at the end of the frame).
  std::array<std::vector<Component*>, kStepPasses.size()> passes_;
  bool passes_dirty_ = false;
  bool passes_unordered_ = false;
  std::vector<Ref<Component>> start_queue_;
  std::vector<ObjectRef> destroy_queue_;
  std::vector<Ref<Component>> destroy_component_queue_;

  Scheduler scheduler_;  // last: its sequences are destroyed before the objects they belong to
};

}  // namespace reef
