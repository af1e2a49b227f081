/*
 * Keeps a list of clip states and turns them into one blended pose per frame. Adding a clip does
 * the name lookups up front and gives its state a contiguous run of bindings into target slots
 * that clips share. Playing and cross-fading set the weights and the rates at which they move. The
 * update then advances weights and time, collects events, blends the playing states layer by layer
 * through the mixer, and stops finished ones last.
 */
#include "platform/anim/clip_player.hpp"

#include <algorithm>

#include "platform/anim/clip_keys.hpp"
#include "platform/anim/clip_wrap.hpp"
#include "platform/base/log.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef {

// Clips that animate the same path share one slot, which is how the mixer gets to blend them. The
// path list, the refs, the transforms and the mixer entries use the same index and must grow
// together. Only the path is compared, so all clips are expected to be added with one root.
uint32_t ClipPlayer::target_for(SceneObject& root, const std::string& path) {
  for (size_t i = 0; i < target_paths_.size(); ++i)
    if (target_paths_[i] == path) return static_cast<uint32_t>(i);
  target_paths_.push_back(path);
  targets_.push_back(ObjectRef(path.empty() ? &root : root.find_child(path)));
  transforms_.push_back(nullptr);
  mixer_.resize(targets_.size());
  return static_cast<uint32_t>(targets_.size() - 1);
}

size_t ClipPlayer::add(SceneObject& root, PlayerClip clip, Log& log) {
  State s;
  s.def = std::move(clip);
  s.def.speed = std::max(s.def.speed, 0.0f);
  s.first_binding = static_cast<uint32_t>(bindings_.size());
  for (const AnimTrack& track : s.def.clip->tracks) {
    if (!track.path.empty() && !root.find_child(track.path)) {
      log.error("{}: no object \"{}\" below \"{}\"; its track is skipped", s.def.clip->source, track.path,
                root.path());
      continue;
    }
    // The track pointer stays good because the state holds the clip's shared pointer.
    bindings_.push_back({target_for(root, track.path), &track});
  }
  // With 5 bindings already there, a clip of 3 tracks of which one is skipped gets first_binding 5
  // and binding_count 2.
  s.binding_count = static_cast<uint32_t>(bindings_.size()) - s.first_binding;
  states_.push_back(std::move(s));

  by_layer_.push_back(static_cast<uint32_t>(states_.size() - 1));
  sort_layers();
  return states_.size() - 1;
}

void ClipPlayer::sort_layers() {
  // blend() needs the states of one layer side by side; the stable sort also keeps their order
  // within a layer.
  std::stable_sort(by_layer_.begin(), by_layer_.end(),
                   [&](uint32_t a, uint32_t b) { return states_[a].def.layer < states_[b].def.layer; });
}

void ClipPlayer::set_layer(size_t i, int layer) {
  states_[i].def.layer = layer;
  sort_layers();
}

void ClipPlayer::start(State& s) {
  s.playing = true;
  s.fresh = true;
  s.played = 0;
}

void ClipPlayer::play(size_t i, bool restart) {
  State& s = states_[i];
  for (size_t j = 0; j < states_.size(); ++j)
    if (j != i && states_[j].def.layer == s.def.layer) stop(j);
  // The ended test matters for Clamp, which goes on playing at its end; a Once clip has been
  // stopped by update().
  if (restart || !s.playing || clip_ended(s.def.wrap, s.def.clip->length, s.played)) start(s);
  s.weight = s.weight_goal = 1;
  s.weight_rate = 0;
}

void ClipPlayer::cross_fade(size_t i, float seconds, bool restart) {
  // Written as a negation so that NaN also takes the direct path.
  if (!(seconds > 0)) return play(i, restart);
  State& s = states_[i];
  if (!s.playing) s.weight = 0;
  if (restart || !s.playing || clip_ended(s.def.wrap, s.def.clip->length, s.played)) start(s);
  s.weight_goal = 1;
  // The rate starts from the present weight, so reversing a fade does not jump: from 0.4 over 0.3
  // seconds it is 2 per second.
  s.weight_rate = (1 - s.weight) / seconds;
  for (size_t j = 0; j < states_.size(); ++j) {
    State& other = states_[j];
    if (j == i || other.def.layer != s.def.layer || !other.playing) continue;
    // A clip at weight 0 would get rate 0, and advance() would never bring it to its stop.
    if (other.weight <= 0) {
      stop(j);
      continue;
    }
    other.weight_goal = 0;
    other.weight_rate = other.weight / seconds;
  }
}

void ClipPlayer::stop(size_t i) {
  State& s = states_[i];
  s.playing = false;
  s.weight = s.weight_goal = s.weight_rate = 0;
}

void ClipPlayer::stop_all() {
  for (size_t i = 0; i < states_.size(); ++i) stop(i);
}

void ClipPlayer::rewind(size_t i) {
  // Weight and any running fade carry on; only the time starts over.
  if (states_[i].playing) start(states_[i]);
}

bool ClipPlayer::any_playing() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

double ClipPlayer::normalized_time(size_t i) const { return states_[i].played / states_[i].def.clip->length; }

void ClipPlayer::update(float dt, std::vector<const AnimEvent*>& events) {
  advance(std::max(dt, 0.0f), events);
  blend();
  // A clip played once stops after showing its end.
  for (size_t i = 0; i < states_.size(); ++i) {
    const State& s = states_[i];
    if (s.playing && s.def.wrap == WrapMode::Once && s.played >= s.def.clip->length) stop(i);
  }
}

void ClipPlayer::advance(float dt, std::vector<const AnimEvent*>& events) {
  for (size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (!s.playing) continue;
    if (s.weight_rate > 0) {
      float step = s.weight_rate * dt;
      // Landing on the goal avoids overshoot: at 0.95 with rate 4 and dt 0.02 the step is 0.08, so
      // the weight becomes exactly 1.
      if (std::abs(s.weight_goal - s.weight) <= step) {
        s.weight = s.weight_goal;
        s.weight_rate = 0;
        if (s.weight_goal == 0) {
          stop(i);
          continue;
        }
      } else {
        s.weight += s.weight_goal > s.weight ? step : -step;
      }
    }
    double before = s.played;
    s.played += static_cast<double>(dt) * s.def.speed;
    // A clip fading out still moves on in time but hands back no events.
    if (s.weight_goal > 0) events_passed(*s.def.clip, s.def.wrap, before, s.played, s.fresh, events);
    s.fresh = false;
  }
}

void ClipPlayer::blend() {
  // Objects are looked up through their refs every frame, so one that is gone becomes null and is
  // passed over below.
  for (size_t t = 0; t < targets_.size(); ++t) {
    SceneObject* o = targets_[t].get();
    transforms_[t] = o ? &o->transform() : nullptr;
  }
  mixer_.begin(transforms_);
  size_t i = 0;
  while (i < by_layer_.size()) {
    int layer = states_[by_layer_[i]].def.layer;
    mixer_.begin_layer();
    for (; i < by_layer_.size() && states_[by_layer_[i]].def.layer == layer; ++i) {
      const State& s = states_[by_layer_[i]];
      if (!s.playing || s.weight <= 0) continue;
      float time = clip_time_at(s.def.wrap, s.def.clip->length, s.played);
      for (uint32_t b = s.first_binding; b < s.first_binding + s.binding_count; ++b) {
        const Binding& binding = bindings_[b];
        if (!transforms_[binding.target]) continue;
        const AnimTrack& track = *binding.track;
        if (!track.position.empty())
          mixer_.add_position(binding.target, sample_keys(track.position, time), s.weight);
        if (!track.rotation.empty())
          mixer_.add_rotation(binding.target, sample_keys(track.rotation, time), s.weight);
        if (!track.scale.empty()) mixer_.add_scale(binding.target, sample_keys(track.scale, time), s.weight);
      }
    }
    mixer_.end_layer();
  }
  mixer_.write(transforms_);
}

}  // namespace reef
