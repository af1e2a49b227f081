#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform, children and components.
// Objects are owned by the Runtime; hold an ObjectRef, never a pointer, across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/arg.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/transform.hpp"

namespace reef {

class Runtime;
struct TypeInfo;

// Whether a named message must find a receiver (a missing one is then an error line).
enum class Receiver { Optional, Required };

class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  // Activates or deactivates this object; components below it get their activation or
  // deactivation steps as their state in the hierarchy changes.
  void set_active(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Moves this object under `parent` (null: to the top level), keeping its world pose if asked.
  void set_parent(SceneObject* parent, bool keep_world_pose = true);
  // The descendant at "a/b/c" below this object, or null.
  SceneObject* find_child(std::string_view path) const;
  // "Root/Child/Grandchild".
  std::string path() const;
  SceneObject& root();

  template <class T>
  T* add_component() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* add_component(const TypeInfo& type);
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants, depth-first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (auto* ch : children_)
      if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation `name` on every component of this object that declares it. Returns
  // whether any did; with Receiver::Required a miss is an error line.
  bool send_message(std::string_view name, const Arg& arg = {}, Receiver r = Receiver::Required);
  // The same on this object, then its parent, up to the root.
  bool send_message_upwards(std::string_view name, const Arg& arg = {}, Receiver r = Receiver::Required);
  // The same on this object and every active descendant.
  bool broadcast_message(std::string_view name, const Arg& arg = {}, Receiver r = Receiver::Required);

  Runtime& runtime() const { return runtime_; }
  bool destroyed() const { return destroying_; }
  // Marked to survive scene loads (kept on the top-level object).
  bool persistent() const { return persistent_; }

  const SlotTable<SceneObject>* slot_table() const;
  SlotTable<SceneObject>::Id slot_id() const { return id_; }

 private:
  friend class Runtime;
  void attach(std::unique_ptr<Component> c);
  bool deliver(std::string_view name, const Arg& arg);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (T* t : get_components<T>()) out.push_back(t);
    for (auto* ch : children_) ch->collect_in_children(out, include_inactive);
  }

  Runtime& runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool staged_ = false;  // built by a loader, not yet part of the game
  bool destroying_ = false;
  bool persistent_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  SlotTable<SceneObject>::Id id_{};
};

template <class T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

}  // namespace reef
