#pragma once
// The base of every component. Override only the steps the component needs:
//
//   on_create   once, when its object is first active (after the whole scene is built)
//   on_enable   each time it becomes active and enabled in the hierarchy
//   on_disable  each time it stops being so (also before destruction)
//   on_start    once, before its first per-frame step, after every creation step of its scene
//   on_update   once per frame           on_fixed_update  once per physics step
//   on_overlay  the screen-overlay pass  on_destroy       once, when it is destroyed
//   on_trigger_enter/exit, on_collision_enter   contacts, reported by the physics service
//
// Delayed calls, repeating calls and sequences belong to the component and die with it; sequences
// also stop when its object is deactivated. An exception escaping any step is logged with the
// object's path and the component's type, and the frame goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/runtime/contact.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/runtime/step_pass.hpp"

namespace reef {

class Runtime;
class SceneObject;
class Transform;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_fixed_update() {}
  virtual void on_overlay() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_trigger_exit(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const { return *runtime_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool active_and_enabled() const { return live_; }
  bool destroyed() const { return destroying_; }

  template <class T>
  T* get_component() const;

  // Calls the registered operation `operation` of this component after `delay` seconds of game time.
  void invoke(std::string_view operation, float delay);
  void invoke(std::function<void()> fn, float delay);
  // First call after `first` seconds, then every `period` seconds, until the component is destroyed.
  void invoke_repeating(std::string_view operation, float first, float period);
  void invoke_repeating(std::function<void()> fn, float first, float period);

  // Starts a sequence on this component; it runs at once up to its first wait. Refused (error line)
  // when the object is inactive.
  SequenceId start_sequence(Sequence sequence);
  void stop_sequence(SequenceId id);
  void stop_all_sequences();

  const TypeInfo* type_info() const;
  std::string type_name() const;

  // An error line that names this component first: `Type on "Path/To/Object": ...`.
  template <class... A>
  void log_error(fmt::format_string<A...> f, A&&... a) const {
    write_error(fmt::format(f, std::forward<A>(a)...));
  }

  const SlotTable<Component>* slot_table() const { return table_; }
  SlotTable<Component>::Id slot_id() const { return id_; }

 private:
  friend class Runtime;
  friend class SceneObject;
  friend class Scheduler;

  void write_error(const std::string& message) const;

  SceneObject* object_ = nullptr;
  Runtime* runtime_ = nullptr;
  const SlotTable<Component>* table_ = nullptr;
  SlotTable<Component>::Id id_{};
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // on_enable ran and on_disable has not
  bool destroying_ = false;
  StepMask steps_ = StepMask::All;  // the passes this type takes part in
  std::array<int32_t, kStepPasses.size()> pass_index_{-1, -1,
                                                      -1};  // its place in each pass's list while live
  std::vector<SequenceId> sequences_;
};

}  // namespace reef
