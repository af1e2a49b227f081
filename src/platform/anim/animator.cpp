/*
 * Runs a controller's state machine on top of a ClipPlayer. bind() gives each state that has a
 * clip its own player entry and enters the default state; triggers are then only flags until the
 * animation step looks at them. There animate() tries the transitions first, advances the player
 * by the frame's time, and delivers events last, so a trigger set by an event handler is seen in
 * the next frame.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

namespace {

// A state's loop flag decides over the clip's wrap; a clip played once holds its end in a state.
WrapMode state_wrap(const ControllerState& state, WrapMode clip_wrap) {
  // With loop true, a Once or Clamp clip becomes Loop while PingPong stays, as it repeats already;
  // with loop false even PingPong becomes Clamp.
  if (state.loop.has_value()) {
    if (!*state.loop) return WrapMode::Clamp;
    return clip_wrap == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
  }
  return clip_wrap == WrapMode::Once ? WrapMode::Clamp : clip_wrap;
}

}  // namespace

// Sizes triggers_ and state_clip_ from the definition before entering a state, since enter()
// indexes state_clip_. Without a controller both stay empty and current_ stays -1.
void Animator::bind() {
  if (bound_) return;
  bound_ = true;
  const ControllerDef* def = controller.controller.get();
  if (!def) return;
  triggers_.assign(def->triggers.size(), 0);
  state_clip_.assign(def->states.size(), -1);
  for (size_t i = 0; i < def->states.size(); ++i) {
    // The conditional yields a temporary pointer, which the const reference keeps alive for the
    // loop body.
    const auto& clip = i < controller.state_clips.size() ? controller.state_clips[i] : nullptr;
    if (!clip) continue;
    const ControllerState& state = def->states[i];
    PlayerClip entry{clip, 0, state.speed, state_wrap(state, clip->wrap)};
    // Two states sharing a clip still get separate entries, each with its own speed and wrap. All
    // sit on layer 0, so a cross-fade to one fades the others out.
    state_clip_[i] = static_cast<int>(player_.add(object(), std::move(entry), runtime().log()));
  }
  enter(def->default_state, 0);
}

int Animator::trigger_index(const std::string& name) const {
  const ControllerDef* def = controller.controller.get();
  int i = def ? def->trigger_index(name) : -1;
  if (i < 0 && std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
    unknown_.push_back(name);
    if (def)
      log_error("{} has no trigger \"{}\"", def->source, name);
    else
      runtime().log().error("Animator on \"{}\" has no controller to take trigger \"{}\"", object().path(),
                            name);
  }
  return i;
}

void Animator::set_trigger(const std::string& name) {
  bind();
  if (int i = trigger_index(name); i >= 0) triggers_[static_cast<size_t>(i)] = 1;
}

void Animator::reset_trigger(const std::string& name) {
  bind();
  if (int i = trigger_index(name); i >= 0) triggers_[static_cast<size_t>(i)] = 0;
}

// Does not bind, so a valid index may meet a triggers_ that is still empty; the size check turns
// that into false.
bool Animator::is_trigger_set(const std::string& name) const {
  int i = trigger_index(name);
  return i >= 0 && static_cast<size_t>(i) < triggers_.size() && triggers_[static_cast<size_t>(i)];
}

const std::string& Animator::state() const {
  static const std::string kNone;
  const ControllerDef* def = controller.controller.get();
  return def && current_ >= 0 ? def->states[static_cast<size_t>(current_)].name : kNone;
}

double Animator::state_time() const {
  if (current_ < 0 || state_clip_[static_cast<size_t>(current_)] < 0) return 0;
  return player_.normalized_time(static_cast<size_t>(state_clip_[static_cast<size_t>(current_)]));
}

// exit_time is in clip lengths, not seconds: 0.9 on a 2 second clip is reached after 1.8 seconds
// of it.
bool Animator::exit_reached(float exit_time) const {
  // A state without a clip has nothing to wait for.
  if (state_clip_[static_cast<size_t>(current_)] < 0) return true;
  return state_time() >= exit_time;
}

// The first transition in list order that meets its conditions wins, and the return limits a call
// to one. Needs a controller and a current state.
bool Animator::try_transitions() {
  const ControllerDef& def = *controller.controller;
  for (const ControllerTransition& t : def.transitions) {
    bool any = t.from == ControllerTransition::kAnyState;
    // In state 2, an any-state transition to 2 is skipped, or it could restart the state
    // repeatedly, while one written from 2 to 2 may fire.
    if (any ? t.to == current_ : t.from != current_) continue;
    if (t.trigger >= 0 && !triggers_[static_cast<size_t>(t.trigger)]) continue;
    // Leaves the trigger set, so a transition with both conditions fires in a later frame, once
    // the time is reached.
    if (t.exit_time && !exit_reached(*t.exit_time)) continue;
    // Consumes only the trigger of the transition taken; others that are set wait for their own.
    if (t.trigger >= 0) triggers_[static_cast<size_t>(t.trigger)] = 0;
    enter(t.to, t.fade);
    return true;
  }
  return false;
}

// A state without a clip ignores the fade and stops whatever the previous state played.
void Animator::enter(int state, float fade) {
  current_ = state;
  int clip = state_clip_[static_cast<size_t>(state)];
  if (clip < 0) {
    player_.stop_all();
    return;
  }
  // Entering a state starts its clip over, also when the state re-enters itself.
  player_.cross_fade(static_cast<size_t>(clip), fade, /*restart=*/true);
}

void Animator::on_create() { bind(); }

void Animator::on_enable() { AnimationSystem::enrol(runtime(), *this, "Animator"); }

void Animator::on_disable() {
  if (auto* system = runtime().service<AnimationSystem>()) system->remove(*this);
}

void Animator::animate(const Time& time) {
  if (!controller.controller) return;
  try_transitions();
  events_.clear();
  float dt = unscaled_time ? time.unscaled_delta_time : time.delta_time;
  // Runs after the transitions, so a state entered this frame already advances by this frame's
  // time.
  player_.update(dt * std::max(speed, 0.0f), events_);
  deliver_clip_events(object(), events_);
}

REEF_COMPONENT(Animator) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
  t.field("unscaled_time", &Animator::unscaled_time);
  t.op("SetTrigger", &Animator::set_trigger);
  t.op("ResetTrigger", &Animator::reset_trigger);
}

}  // namespace reef
