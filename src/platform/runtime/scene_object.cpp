/*
 * Keeps the tree of scene objects and sends named messages over it. Parent and child point at each
 * other, and unstaged top-level objects sit in the Runtime's root list, so a move updates both
 * ends of a link. Changes to activity or components end in a Runtime refresh. The message calls
 * differ in the objects they pick and share deliver for the rest.
 */
#include "platform/runtime/scene_object.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

const SlotTable<SceneObject>* SceneObject::slot_table() const { return &runtime_.object_table(); }

bool SceneObject::active_in_hierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::set_active(bool on) {
  if (active_ == on) return;
  active_ = on;
  if (!staged_) runtime_.refresh_subtree(*this);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world_pose) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // The world pose is read before the link changes, since the same local values mean another pose
  // under another parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scl = transform_.lossy_scale();
  bool was_active = active_in_hierarchy();
  if (parent_)
    std::erase(parent_->children_, this);
  else if (!staged_)
    std::erase(runtime_.roots_, this);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else if (!staged_)
    runtime_.roots_.push_back(this);
  if (keep_world_pose) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
    // World scale 6 under a parent of scale 2 gives local scale 3. An axis where the parent's
    // scale is 0 takes the world value unchanged.
    Vec3 ps = parent_ ? parent_->transform_.lossy_scale() : Vec3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.set_local_scale({div(scl.x, ps.x), div(scl.y, ps.y), div(scl.z, ps.z)});
  }
  if (!staged_ && was_active != active_in_hierarchy()) runtime_.refresh_subtree(*this);
}

// An empty path gives this object, and inactive children count. The first matching child is taken
// without backtracking: of two siblings "a", only the first is searched for "a/b".
SceneObject* SceneObject::find_child(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* ch : o->children_)
      if (ch->name_ == part && !ch->destroying_) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    o = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  runtime_.register_component(ref, *this);
  components_.push_back(std::move(c));
  // Comes after the push, so the component is already on its object when its steps are brought up
  // to date.
  runtime_.refresh(ref);
}

Component* SceneObject::add_component(const TypeInfo& type) {
  auto c = type.make();
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

bool SceneObject::deliver(std::string_view name, const Arg& arg) {
  bool any = false;
  // Counts by index because a handler may add a component and so reallocate the vector; the new
  // one then gets the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroying_) continue;
    // The call stands left of || so that it is made even after an earlier component has answered.
    any = call_by_name(c, name, arg, "message") != CallOutcome::NoOperation || any;
  }
  return any;
}

bool SceneObject::send_message(std::string_view name, const Arg& arg, Receiver r) {
  bool any = deliver(name, arg);
  if (!any && r == Receiver::Required)
    runtime_.log().error("message \"{}\" to \"{}\" has no receiver", name, path());
  return any;
}

bool SceneObject::send_message_upwards(std::string_view name, const Arg& arg, Receiver r) {
  bool any = false;
  ObjectRef self(this);
  for (SceneObject* o = this; o; o = o->parent_) any = o->deliver(name, arg) || any;
  if (!any && r == Receiver::Required)
    runtime_.log().error("message \"{}\" upwards from \"{}\" has no receiver", name, path());
  return any;
}

bool SceneObject::broadcast_message(std::string_view name, const Arg& arg, Receiver r) {
  bool any = false;
  // Targets are gathered as refs first, so handlers can change the tree during delivery; objects
  // gone by their turn are skipped.
  std::vector<ObjectRef> targets;
  for (Transform* t : transform_.active_subtree()) targets.push_back(ObjectRef(&t->object()));
  for (auto& ref : targets)
    if (SceneObject* o = ref.get()) any = o->deliver(name, arg) || any;
  if (!any && r == Receiver::Required)
    runtime_.log().error("message \"{}\" broadcast from \"{}\" has no receiver", name, path());
  return any;
}

}  // namespace reef
