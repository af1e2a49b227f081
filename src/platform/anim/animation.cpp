/*
 * Keeps a list of clip names in step with the indices of a ClipPlayer: play, cross_fade and their
 * like turn a name into an index and hand the work to the player. bind() fills both from the
 * scene's entries, in on_create or sooner if a call such as play comes first. While enabled, the
 * component is enrolled in AnimationSystem, whose step calls animate() to advance the player and
 * then send out the events it passed.
 */
#include "platform/anim/animation.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

// bound_ is set before the loop because add_clip calls bind() again; set afterwards, the two would
// call each other without end. Entries with a null clip are skipped and take up no index.
void Animation::bind() {
  if (bound_) return;
  bound_ = true;
  for (const AnimationClipEntry& entry : clips)
    if (entry.clip.clip) add_clip(entry.clip.clip, entry.layer, entry.speed);
}

// Binding first puts the scene's clips ahead of one added from code, so on a shared name the
// scene's clip stays and the new one is dropped.
void Animation::add_clip(std::shared_ptr<const AnimClip> c, int layer, float clip_speed) {
  if (!c) return;
  bind();
  if (std::find(names_.begin(), names_.end(), c->name) != names_.end()) {
    log_error("two clips named \"{}\"; {} is left out", c->name, c->source);
    return;
  }
  // Must stay paired with the add below: a position in names_ is used as the player's index.
  names_.push_back(c->name);
  // Read before the move: the braced list is evaluated left to right, so c would already be null
  // by the time its wrap was needed.
  WrapMode wrap = c->wrap;
  player_.add(object(), {std::move(c), layer, clip_speed, wrap}, runtime().log());
}

int Animation::find(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return static_cast<int>(it - names_.begin());
  if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
    unknown_.push_back(name);
    runtime().log().error("Animation on \"{}\" has no clip named \"{}\"", object().path(), name);
  }
  return -1;
}

void Animation::play(const std::string& name) {
  bind();
  if (int i = find(name); i >= 0) player_.play(static_cast<size_t>(i));
}

void Animation::cross_fade(const std::string& name, float seconds) {
  bind();
  if (int i = find(name); i >= 0) player_.cross_fade(static_cast<size_t>(i), seconds);
}

void Animation::cross_fade(const std::string& name) { cross_fade(name, cross_fade_time); }

// Needs no bind(): until that has run the player holds no clips.
void Animation::stop() { player_.stop_all(); }

void Animation::stop(const std::string& name) {
  bind();
  if (int i = find(name); i >= 0) player_.stop(static_cast<size_t>(i));
}

void Animation::rewind(const std::string& name) {
  bind();
  if (int i = find(name); i >= 0) player_.rewind(static_cast<size_t>(i));
}

bool Animation::is_playing() const { return player_.any_playing(); }

bool Animation::is_playing(const std::string& name) const {
  int i = find(name);
  return i >= 0 && player_.playing(static_cast<size_t>(i));
}

double Animation::normalized_time(const std::string& name) const {
  int i = find(name);
  return i >= 0 && player_.playing(static_cast<size_t>(i)) ? player_.normalized_time(static_cast<size_t>(i))
                                                           : 0;
}

// Searches names_ directly, not through find, so asking about a missing clip logs nothing.
bool Animation::has_clip(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

float Animation::clip_length(const std::string& name) const {
  int i = find(name);
  return i >= 0 ? player_.clip(static_cast<size_t>(i)).length : 0.0f;
}

void Animation::set_wrap_mode(const std::string& name, WrapMode wrap) {
  bind();
  if (int i = find(name); i >= 0) player_.set_wrap(static_cast<size_t>(i), wrap);
}

// Reaches the clips held now; one added later starts with the wrap of its own asset.
void Animation::set_wrap_mode(WrapMode wrap) {
  bind();
  for (size_t i = 0; i < player_.size(); ++i) player_.set_wrap(i, wrap);
}

void Animation::set_layer(const std::string& name, int layer) {
  bind();
  if (int i = find(name); i >= 0) player_.set_layer(static_cast<size_t>(i), layer);
}

void Animation::on_create() { bind(); }

void Animation::on_enable() { AnimationSystem::enrol(runtime(), *this, "Animation"); }

void Animation::on_disable() {
  if (auto* system = runtime().service<AnimationSystem>()) system->remove(*this);
}

void Animation::on_start() {
  if (play_on_start && !clip.empty()) play(clip);
}

void Animation::animate(const Time& time) {
  events_.clear();
  float dt = unscaled_time ? time.unscaled_delta_time : time.delta_time;
  // A negative speed counts as 0, so playback halts and does not run backwards: with dt 0.02,
  // speed 1.5 advances 0.03 and speed -1 advances 0.
  player_.update(dt * std::max(speed, 0.0f), events_);
  // Sent after the update has returned, so a handler that calls play or stop does not change the
  // player in the middle of its pass.
  deliver_clip_events(object(), events_);
}

REEF_COMPONENT(Animation) {
  t.field("clips", &Animation::clips);
  t.field("clip", &Animation::clip);
  t.field("play_on_start", &Animation::play_on_start);
  t.field("speed", &Animation::speed);
  t.field("cross_fade_time", &Animation::cross_fade_time);
  t.field("unscaled_time", &Animation::unscaled_time);
  t.op("Play", &Animation::play);
  // The casts pick one overload each: the fade that takes its duration from cross_fade_time, and
  // the stop for all clips.
  t.op("CrossFade", static_cast<void (Animation::*)(const std::string&)>(&Animation::cross_fade));
  t.op("Stop", static_cast<void (Animation::*)()>(&Animation::stop));
  t.op("Rewind", &Animation::rewind);
}

}  // namespace reef
