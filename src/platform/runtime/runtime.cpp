/*
 * Runs the frame loop and the life of scene objects and components, from staging to destruction.
 * refresh is the centre of it: it compares whether a component should be live with whether it is,
 * runs the creation, activation or deactivation step, and keeps the pass lists and start queue in
 * line. Frames walk those lists by index; a component that leaves only blanks its slot, and the
 * lists are compacted or sorted between passes. Destruction requests wait in queues for the end of
 * the frame, where handles go absent first and object memory is released last, through graveyard_.
 */
#include "platform/runtime/runtime.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"

namespace reef {

namespace {

// A blanked slot, or a component whose type was not registered, counts as order 0.
int order_of(const Component* c) {
  const TypeInfo* info = c ? c->type_info() : nullptr;
  return info ? info->execution_order : 0;
}

int start_order(const Ref<Component>& ref) { return order_of(ref.get()); }

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : log_(std::make_unique<Log>()), random_(config.seed), config_(config), scheduler_(*this) {
  time_.fixed_delta_time = config.fixed_delta_time;
  time_.maximum_delta_time = config.maximum_delta_time;
  // The first frame's measured length counts from here, the end of construction.
  last_frame_ = std::chrono::steady_clock::now();
}

Runtime::~Runtime() {
  // Everything gets its deactivation and destruction steps while the services still exist.
  std::vector<SceneObject*> all = roots_;
  // While the depth is above zero destroy_now frees no object, so pointers in the copied list stay
  // readable even if a destruction step has already destroyed one of them.
  ++batch_depth_;
  for (SceneObject* r : all) destroy_now(*r);
  --batch_depth_;
  prune_roots();
  systems_.clear();
}

// --- Objects -------------------------------------------------------------------------------------

SceneObject& Runtime::create_staged_object(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = owned.get();
  o->id_ = objects_.insert(o);
  if (object_store_.size() <= o->id_.index) object_store_.resize(o->id_.index + 1);
  // The store shares the slot index of the handle table and owns the object; roots_, parent_ and
  // children_ hold plain pointers.
  object_store_[o->id_.index] = std::move(owned);
  // While this is set refresh ignores the object's components, so no step runs on a half-built
  // tree. A staged root is not in roots_ until commit_staged puts it there.
  o->staged_ = true;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  return *o;
}

SceneObject& Runtime::create_object(std::string name, SceneObject* parent) {
  SceneObject& o = create_staged_object(std::move(name), parent);
  o.staged_ = false;
  if (!parent) roots_.push_back(&o);
  return o;
}

// Works in two rounds: every object of all the trees leaves staging first, then components are
// refreshed. A creation step can therefore activate things in a tree that comes later in the list.
void Runtime::commit_staged(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> order;
  for (SceneObject* r : roots) {
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->staged_ = false;
      order.push_back(o);
      // Pushed in reverse so the first child is popped first: a root with children B and C gives
      // root, B, everything under B, then C.
      for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i]);
    }
    if (!r->parent_) roots_.push_back(r);
  }
  for (SceneObject* o : order) {
    // A step run for an earlier object may have destroyed this one.
    if (o->destroying_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) refresh(*o->components_[i]);
  }
}

// Drops trees that were never committed, without running any life-cycle step, since none of their
// components was created.
void Runtime::discard_staged(const std::vector<SceneObject*>& roots) {
  for (SceneObject* r : roots) {
    if (r->parent_) std::erase(r->parent_->children_, r);
    r->parent_ = nullptr;
    std::vector<SceneObject*> stack{r}, all;
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      for (auto* ch : o->children_) stack.push_back(ch);
    }
    // All handles go absent before the first object is freed, so a Ref used while the trees are
    // being freed does not lead to freed memory.
    for (SceneObject* o : all) {
      for (auto& c : o->components_) components_.erase(c->id_);
      objects_.erase(o->id_);
    }
    for (SceneObject* o : all) object_store_[o->id_.index].reset();
  }
}

// Gives the component its slot, without which no Ref to it can be made. A type the registry does
// not know takes part in every pass.
void Runtime::register_component(Component& c, SceneObject& o) {
  const TypeInfo* info = TypeRegistry::global().find(typeid(c));
  c.steps_ = info ? info->steps : StepMask::All;
  c.object_ = &o;
  c.runtime_ = this;
  c.table_ = &components_;
  c.id_ = components_.insert(&c);
}

// Brings one component in line with its object's state and its own enabled flag. It may be called
// at any time and does nothing when the state already matches, so callers change a flag and then
// call it.
void Runtime::refresh(Component& c) {
  SceneObject& o = *c.object_;
  if (o.staged_ || c.destroying_) return;
  bool object_active = o.active_in_hierarchy() && !o.destroying_;
  // Creation needs only an active object: a disabled component still gets its creation step, once,
  // but no activation.
  if (object_active && !c.created_) {
    c.created_ = true;
    guarded(c, "creation step", [&] { c.on_create(); });
    // The creation step may have deactivated or destroyed the object or the component, so the
    // state is read again.
    object_active = o.active_in_hierarchy() && !o.destroying_ && !c.destroying_;
  }
  bool should = object_active && c.enabled_;
  if (should == c.live_) return;
  // Recorded before the steps below run, so a refresh made from inside one of them sees the new
  // state and does not repeat the change.
  c.live_ = should;
  if (should) {
    for (StepPass pass : kStepPasses)
      if (takes_part(c.steps_, pass)) {
        const size_t p = index_of(pass);
        // A hole at the end hides what stands before it, so it counts as out of order too.
        if (!passes_[p].empty() && (!passes_[p].back() || order_of(passes_[p].back()) > order_of(&c)))
          passes_unordered_ = true;
        // Remembered so that leaving the pass finds the slot without a search.
        c.pass_index_[p] = static_cast<int32_t>(passes_[p].size());
        passes_[p].push_back(&c);
      }
    // Toggling a component before its start queues it more than once; run_starts skips the repeats
    // because started_ is set by then.
    if (!c.started_) start_queue_.push_back(Ref<Component>(&c));
    guarded(c, "activation step", [&] { c.on_enable(); });
  } else {
    for (size_t p = 0; p < passes_.size(); ++p)
      if (c.pass_index_[p] >= 0) {
        // Blanked, not erased: a pass may be walking this list, and erasing would shift the slots
        // that other components remember.
        passes_[p][c.pass_index_[p]] = nullptr;
        c.pass_index_[p] = -1;
        passes_dirty_ = true;
      }
    // Disabling just the component leaves its sequences running; they end when its object goes
    // inactive or is being destroyed.
    if (!o.active_in_hierarchy() || o.destroying_) stop_sequences(c);
    guarded(c, "deactivation step", [&] { c.on_disable(); });
  }
}

void Runtime::refresh_subtree(SceneObject& o) {
  // By index with the size read each time, since a step may add components or children and move
  // the vector's storage.
  for (size_t i = 0; i < o.components_.size(); ++i) refresh(*o.components_[i]);
  for (size_t i = 0; i < o.children_.size(); ++i) refresh_subtree(*o.children_[i]);
}

void Runtime::stop_sequences(Component& c) {
  // Taken out first, so stopping each one does not search the list again.
  auto ids = std::move(c.sequences_);
  c.sequences_.clear();
  for (SequenceId id : ids) scheduler_.stop(id);
}

void Runtime::destroy(SceneObject& object, float delay) {
  if (delay > 0) {
    // The delayed call holds a handle, so an object destroyed in the meantime is skipped. When the
    // call fires it passes no delay, which puts the object in the queue for the end of that frame.
    ObjectRef ref(&object);
    scheduler_.call_after_unowned(delay, [this, ref] {
      if (SceneObject* o = ref.get()) destroy(*o);
    });
    return;
  }
  destroy_queue_.push_back(ObjectRef(&object));
}

void Runtime::destroy(Component& component, float delay) {
  if (delay > 0) {
    Ref<Component> ref(&component);
    scheduler_.call_after_unowned(delay, [this, ref] {
      if (Component* c = ref.get()) destroy(*c);
    });
    return;
  }
  destroy_component_queue_.push_back(Ref<Component>(&component));
}

// Destroys a whole tree: marks it, runs the steps, detaches it, makes the handles absent, then
// moves the objects to graveyard_. The mark is what makes refresh deactivate the components, and
// what turns a second call on the same root into a no-op.
void Runtime::destroy_now(SceneObject& root) {
  if (root.destroying_) return;
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    order.push_back(o);
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i]);
  }
  // Deactivation steps, then destruction steps, parents before children.
  for (SceneObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) refresh(*o->components_[i]);
  for (SceneObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      stop_sequences(c);
      // A component whose object was never active had no creation step, so it gets no destruction
      // step either.
      if (c.created_) guarded(c, "destruction step", [&] { c.on_destroy(); });
    }
  if (root.parent_)
    std::erase(root.parent_->children_, &root);
  else
    roots_dirty_ = true;  // pruned once the whole batch is gone
  root.parent_ = nullptr;
  for (SceneObject* o : order) {
    for (auto& c : o->components_) {
      c->destroying_ = true;
      stop_sequences(*c);  // a destruction step may have started one
      // From here on every Ref to the component reads absent, though its memory lasts until
      // graveyard_ is cleared.
      components_.erase(c->id_);
    }
    objects_.erase(o->id_);
  }
  // Freed once the top-level list has let go of them (see prune_roots).
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    graveyard_.push_back(std::move(object_store_[(*it)->id_.index]));
  if (batch_depth_ == 0) prune_roots();
}

void Runtime::prune_roots() {
  // Reads destroying_ from the objects themselves, so it must come before graveyard_ is cleared.
  if (roots_dirty_) std::erase_if(roots_, [](SceneObject* o) { return o->destroying_; });
  roots_dirty_ = false;
  graveyard_.clear();
}

void Runtime::destroy_component_now(Component& c) {
  if (c.destroying_) return;
  SceneObject& o = *c.object_;
  // Disabling and refreshing comes before destroying_ is set, because refresh returns at once for
  // a component so marked and would leave it in the pass lists.
  c.enabled_ = false;
  refresh(c);
  c.destroying_ = true;
  stop_sequences(c);
  if (c.created_) guarded(c, "destruction step", [&] { c.on_destroy(); });
  // The destruction step may have started new sequences.
  stop_sequences(c);
  components_.erase(c.id_);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
  // Frees the component, so `c` must not be used after this.
  if (it != o.components_.end()) o.components_.erase(it);
}

// The mark goes on the top-level object, the only place unload_scene looks, so the whole tree
// around `object` survives.
void Runtime::dont_destroy_on_load(SceneObject& object) { object.root().persistent_ = true; }

void Runtime::unload_scene() {
  // Collected first, because destruction steps may add to roots_ while the trees are taken down.
  // Roots they create are not in this list and stay.
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  ++batch_depth_;
  for (SceneObject* r : doomed) destroy_now(*r);
  --batch_depth_;
  prune_roots();
}

// Visits objects depth first, parents before children and siblings in order. An inactive object
// hides everything below it.
void Runtime::for_each_active(const std::function<void(SceneObject&)>& fn) const {
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->active_ || o->destroying_) continue;
    fn(*o);
    for (size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i]);
  }
}

SceneObject* Runtime::find(std::string_view name_or_path) const {
  // With a slash the first part must name a top-level object: "A/B/C" looks for "B/C" under each
  // active root called "A" until one has it active. A plain name matches at any depth.
  if (name_or_path.find('/') != std::string_view::npos) {
    auto slash = name_or_path.find('/');
    auto head = name_or_path.substr(0, slash);
    for (SceneObject* r : roots_)
      if (r->name() == head && r->active_in_hierarchy())
        if (SceneObject* o = r->find_child(name_or_path.substr(slash + 1)); o && o->active_in_hierarchy())
          return o;
    return nullptr;
  }
  SceneObject* found = nullptr;
  for_each_active([&](SceneObject& o) {
    // The walk cannot be cut short, so the first match is kept and later ones are ignored.
    if (!found && o.name() == name_or_path) found = &o;
  });
  return found;
}

SceneObject* Runtime::find_with_tag(std::string_view tag) const {
  SceneObject* found = nullptr;
  for_each_active([&](SceneObject& o) {
    if (!found && o.compare_tag(tag)) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Runtime::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for_each_active([&](SceneObject& o) {
    if (o.compare_tag(tag)) out.push_back(&o);
  });
  return out;
}

void Runtime::remove_system(System* system) {
  std::erase_if(systems_, [&](auto& s) { return s.get() == system; });
}

void Runtime::report_exception(const Component* c, std::string_view where, std::exception_ptr error) {
  std::string what = "unknown exception";
  // Rethrowing is how the text is reached through an exception_ptr; `error` must hold an
  // exception. One not derived from std::exception keeps the general wording.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (c && c->object_)
    log_->error("{} of {} on \"{}\" threw: {}", where, c->type_name(), c->object_->path(), what);
  else
    log_->error("{} threw: {}", where, what);
}

void Runtime::deliver_contact(SceneObject& object, ContactCallback event, const Contact& contact) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Checked for each component in turn, so one that an earlier callback disabled does not get
    // this contact.
    if (!c.live_) continue;
    guarded(c, "contact callback", [&] {
      switch (event) {
        case ContactCallback::TriggerEnter: c.on_trigger_enter(contact); break;
        case ContactCallback::TriggerExit: c.on_trigger_exit(contact); break;
        case ContactCallback::CollisionEnter: c.on_collision_enter(contact); break;
      }
    });
  }
}

// --- The frame -----------------------------------------------------------------------------------

double Runtime::next_real_delta() {
  auto now = std::chrono::steady_clock::now();
  double measured = std::chrono::duration<double>(now - last_frame_).count();
  // Moved on even when a fixed frame time is configured, which replaces the measured length for
  // runs that must not depend on the clock.
  last_frame_ = now;
  return config_.fixed_frame_time > 0 ? config_.fixed_frame_time : measured;
}

template <class Fn>
void Runtime::each_live(StepPass pass, Fn&& fn, const char* step) {
  // Components that go live during this pass wait for the next frame.
  std::vector<Component*>& list = passes_[index_of(pass)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Read by index each time: a component going live may grow the vector and move its storage.
    Component* c = list[i];
    // Skips blanked slots and components still waiting for their start step; physics steps come
    // before starts, so a new component misses them in its first frame.
    if (!c || !c->started_) continue;
    try {
      fn(*c);
    } catch (...) {
      report_exception(c, step, std::current_exception());
    }
  }
}

void Runtime::run_starts() {
  std::vector<Ref<Component>> queue;
  // Taken out whole, so components that go live during a start step are queued for the next frame.
  queue.swap(start_queue_);
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return start_order(a) < start_order(b);
  });
  for (auto& ref : queue) {
    Component* c = ref.get();
    // One that is not live now is dropped from the queue, and refresh queues it again on its next
    // activation because started_ is still false.
    if (!c || c->started_ || !c->live_) continue;
    c->started_ = true;
    guarded(*c, "start step", [&] { c->on_start(); });
  }
}

// Turns uneven frames into whole steps and carries the rest over: with a step of 0.02, a frame of
// 0.05 on an empty accumulator runs two steps and leaves 0.01. The step must be above zero, since
// subtracting it is what ends the loop.
void Runtime::physics_steps() {
  physics_accumulator_ += time_.delta_time;
  const float step = time_.fixed_delta_time;
  const float frame_delta = time_.delta_time;
  while (physics_accumulator_ >= step) {
    physics_accumulator_ -= step;
    time_.in_physics_step = true;
    // Code that reads delta_time during a physics step sees the step's length; the frame's value
    // is put back afterwards.
    time_.delta_time = step;
    each_live(
        StepPass::FixedUpdate, [](Component& c) { c.on_fixed_update(); }, "physics step");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->simulate(*this, step);
    scheduler_.run_physics_waits();
    time_.in_physics_step = false;
    time_.delta_time = frame_delta;
  }
}

void Runtime::end_of_frame() {
  scheduler_.run_end_of_frame_waits();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->present(*this);
  // Destruction: what was marked this frame, including what destruction steps mark meanwhile.
  ++batch_depth_;
  // Repeats until both queues are empty, since destruction steps may mark more. Something marked
  // twice is destroyed once, as its second handle reads absent.
  while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
    auto objects = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& ref : objects)
      if (SceneObject* o = ref.get()) destroy_now(*o);
    auto comps = std::move(destroy_component_queue_);
    destroy_component_queue_.clear();
    for (auto& ref : comps)
      if (Component* c = ref.get()) destroy_component_now(*c);
  }
  --batch_depth_;
  prune_roots();
  compact_passes();
}

// Closes the gaps left by components that went out, keeping the order and correcting each
// remembered slot: A, blank, B becomes A at 0 and B at 1.
void Runtime::compact_passes() {
  if (!passes_dirty_) return;
  for (size_t p = 0; p < passes_.size(); ++p) {
    auto& list = passes_[p];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
      if (Component* c = list[r]) {
        c->pass_index_[p] = static_cast<int32_t>(w);
        list[w++] = c;
      }
    list.resize(w);
  }
  passes_dirty_ = false;
}

// Between passes only: a pass's list must not move while it runs.
void Runtime::order_passes() {
  if (!passes_unordered_) return;
  // Forces the compaction, because the loop after the sort follows every pointer and must meet no
  // blanks.
  passes_dirty_ = true;
  compact_passes();
  for (size_t p = 0; p < kStepPasses.size(); ++p) {
    auto& list = passes_[p];
    std::stable_sort(list.begin(), list.end(),
                     [](const Component* a, const Component* b) { return order_of(a) < order_of(b); });
    for (size_t i = 0; i < list.size(); ++i) list[i]->pass_index_[p] = static_cast<int32_t>(i);
  }
  passes_unordered_ = false;
}

// One frame. The order below is the engine's contract with the game:
//  0. clocks advance: real time by the frame's length, game time by that (capped) times the scale;
//  1. a scene change requested earlier takes effect;
//  2. input is polled;
//  3. physics steps, while the accumulated game time holds a whole step: every component's physics
//     step, then the simulation and its trigger and collision callbacks, then sequences waiting
//     for a physics step;
//  4. start steps of components that have not started;
//  5. per-frame steps; then engine updates (navigation agents, animation, audio);
//  6. delayed calls that are due, then sequences waiting on game time, real time or a frame;
//  7. rendering: the 3D scene, the components' overlay pass, the widgets;
//  8. end of frame: sequences waiting for it (screen capture), presenting the picture, then
//     destruction of everything marked destroyed.
void Runtime::frame() {
  double real = next_real_delta();
  time_.real_time += real;
  // Only the frame deltas are capped, not real_time: a frame of 0.5 s with a cap of 0.1 and a
  // scale of 0.5 adds 0.5 to real_time and 0.05 to game time.
  time_.unscaled_delta_time = static_cast<float>(std::min<double>(real, time_.maximum_delta_time));
  time_.delta_time = time_.unscaled_delta_time * time_.time_scale;
  // A running average that starts at the first frame's own value: 0.02 so far and 0.03 now gives
  // 0.016 + 0.006 = 0.022.
  time_.smooth_delta_time =
      time_.frame_count == 0 ? time_.delta_time : time_.smooth_delta_time * 0.8f + time_.delta_time * 0.2f;
  time_.time += time_.delta_time;
  ++time_.frame_count;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->begin_frame(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->poll_input(*this);
  order_passes();
  physics_steps();
  run_starts();
  // Start steps may have brought components into the passes out of order, so the lists are sorted
  // again before the per-frame pass.
  order_passes();
  each_live(
      StepPass::Update, [](Component& c) { c.on_update(); }, "per-frame step");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->update(*this);
  scheduler_.run_due(time_.time, time_.real_time, time_.frame_count);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render_scene(*this);
  each_live(
      StepPass::Overlay, [](Component& c) { c.on_overlay(); }, "overlay pass");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render_widgets(*this);
  end_of_frame();
}

void Runtime::run_frames(int count) {
  // A quit request is noticed between frames; the frame that made it runs to its end.
  for (int i = 0; i < count && !quit_; ++i) frame();
}

void Runtime::run_seconds(double seconds, int max_frames) {
  double end = time_.time + seconds;
  // Counts game time, which stands still at a time scale of zero, so max_frames is what bounds the
  // loop then. The small margin avoids an extra frame when the summed deltas fall short of the end
  // by rounding.
  for (int i = 0; i < max_frames && time_.time < end - 1e-9 && !quit_; ++i) frame();
}

}  // namespace reef
