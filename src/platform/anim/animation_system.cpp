/*
 * Holds a list of raw pointers to enabled animated components and calls animate() on each once per
 * update. Every component stores its own list position, so removal needs no search. Removal leaves
 * a null hole, and compact() closes the holes once the walk is over.
 */
#include "platform/anim/animation_system.hpp"

#include <memory>

#include "platform/runtime/runtime.hpp"

namespace reef {

bool AnimationSystem::enrol(Runtime& runtime, Animated& a, const char* type) {
  auto* system = runtime.service<AnimationSystem>();
  if (!system) {
    runtime.log().error("{}: this run has no animation step, nothing will move", type);
    return false;
  }
  system->add(a);
  return true;
}

void AnimationSystem::add(Animated& a) {
  // A slot of 0 or more means already listed, so a second add changes nothing.
  if (a.animation_slot_ >= 0) return;
  a.animation_slot_ = static_cast<int32_t>(list_.size());
  list_.push_back(&a);
  ++live_;
}

void AnimationSystem::remove(Animated& a) {
  if (a.animation_slot_ < 0) return;
  // Only marked: an event handler may switch components off while the step walks the list.
  list_[static_cast<size_t>(a.animation_slot_)] = nullptr;
  a.animation_slot_ = -1;
  ++holes_;
}

void AnimationSystem::update(Runtime& runtime) {
  // Those switched on during the step start next frame.
  size_t n = list_.size();
  // Walks by index because an add made inside animate() may reallocate the list, which would
  // invalidate iterators.
  for (size_t i = 0; i < n; ++i)
    if (Animated* a = list_[i]) a->animate(runtime.time());
  if (holes_) compact();
}

// Shifts entries down in place and renumbers them: [A, null, C] becomes [A, C] and C's slot goes
// from 2 to 1. Writing never overtakes reading, as out grows only on live entries.
void AnimationSystem::compact() {
  size_t out = 0;
  for (Animated* a : list_) {
    if (!a) continue;
    a->animation_slot_ = static_cast<int32_t>(out);
    list_[out++] = a;
  }
  list_.resize(out);
  live_ = out;
  holes_ = 0;
}

void deliver_clip_events(SceneObject& object, const std::vector<const AnimEvent*>& events) {
  for (const AnimEvent* e : events) object.send_message(e->op, e->arg, Receiver::Optional);
}

}  // namespace reef
