#pragma once
// Plays clips on an object and its descendants: each clip has a layer, a speed, a wrap mode and
// a weight; cross-fades move weights within a layer; every frame the clips' poses are blended
// (see pose_mixer.hpp) and written, and the events playback passed are handed back.
//
// Track paths resolve to objects once, when a clip is added; the frame itself neither allocates
// nor looks anything up by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/anim/pose_mixer.hpp"
#include "platform/runtime/handle.hpp"

namespace reef {

class Log;

struct PlayerClip {
  std::shared_ptr<const AnimClip> clip;  // not null
  int layer = 0;
  float speed = 1;  // clip seconds per second; below 0 reads as 0
  WrapMode wrap = WrapMode::Once;
};

class ClipPlayer {
 public:
  // Adds a clip to play on `root`; a track whose path leads nowhere is logged (naming the clip's
  // file) and skipped. Returns the clip's index.
  size_t add(SceneObject& root, PlayerClip clip, Log& log);
  size_t size() const { return states_.size(); }
  const AnimClip& clip(size_t i) const { return *states_[i].def.clip; }

  // Full weight at once; the other clips of its layer stop. A clip that is stopped or has reached
  // its end starts over (also one still playing when `restart`).
  void play(size_t i, bool restart = false);
  // Fades clip i in and the other clips of its layer out over `seconds`; at 0 the same as play.
  void cross_fade(size_t i, float seconds, bool restart = false);
  void stop(size_t i);
  void stop_all();
  // Back to the clip's start (events at the start fire again; none between).
  void rewind(size_t i);
  // What playback of clip i does at its end, and the layer it plays on, from now on.
  void set_wrap(size_t i, WrapMode wrap) { states_[i].def.wrap = wrap; }
  void set_layer(size_t i, int layer);

  bool playing(size_t i) const { return states_[i].playing; }
  bool any_playing() const;
  float weight(size_t i) const { return states_[i].weight; }
  // Clip lengths played since the clip started (1: one whole pass).
  double normalized_time(size_t i) const;

  // Moves playback on by `dt` seconds, writes the blended pose and appends, in order, the events
  // passed by clips that are not fading out.
  void update(float dt, std::vector<const AnimEvent*>& events);

 private:
  struct State {
    PlayerClip def;
    uint32_t first_binding = 0, binding_count = 0;
    bool playing = false;
    bool fresh = false;  // just started: an event at the start time fires
    double played = 0;   // clip seconds since the start, never wrapped
    float weight = 0;
    float weight_goal = 0;
    float weight_rate = 0;  // weight per second toward the goal
  };
  struct Binding {
    uint32_t target;
    const AnimTrack* track;
  };

  void start(State& s);
  void sort_layers();
  void advance(float dt, std::vector<const AnimEvent*>& events);
  void blend();
  uint32_t target_for(SceneObject& root, const std::string& path);

  std::vector<State> states_;
  std::vector<uint32_t> by_layer_;  // state indices, lowest layer first
  std::vector<Binding> bindings_;
  std::vector<std::string> target_paths_;
  std::vector<ObjectRef> targets_;
  std::vector<Transform*> transforms_;  // this frame's objects of the targets
  PoseMixer mixer_;
};

}  // namespace reef
