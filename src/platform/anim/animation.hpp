#pragma once
// The clip player component: plays its clips, addressed by their names, on its object and the
// object's descendants. Clips on a higher layer cover lower ones where they have tracks; within a
// layer, a cross-fade blends by weight. Poses are written in the animation step of the frame, after
// every per-frame step.
//
//   { "type": "Animation", "clips": ["anim/idle.clip.json", {"clip": "anim/shoot.clip.json", "layer": 1}],
//     "clip": "Idle", "play_on_start": true, "speed": 1, "cross_fade_time": 0.25, "unscaled_time": false }
//
// A name no clip has logs an error (once per name) and changes nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_fields.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/anim/clip_player.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Animation : public Component, public Animated {
 public:
  std::vector<AnimationClipEntry> clips;
  std::string clip;  // played when the component starts; empty: none
  bool play_on_start = true;
  float speed = 1;                // of every clip and fade of this component
  float cross_fade_time = 0.25f;  // of the CrossFade operation
  bool unscaled_time = false;     // plays on real time, also while game time is paused

  // Plays `name` at full weight, stopping the other clips of its layer; a clip still playing goes on.
  void play(const std::string& name);
  // Fades `name` in and the other clips of its layer out over `seconds` (or cross_fade_time).
  void cross_fade(const std::string& name, float seconds);
  void cross_fade(const std::string& name);
  // Stops every clip, or one; the pose stays as it was.
  void stop();
  void stop(const std::string& name);
  // Back to the start of a playing clip.
  void rewind(const std::string& name);
  // Whether any clip, or `name`, plays (also while fading out).
  bool is_playing() const;
  bool is_playing(const std::string& name) const;
  // Lengths of the clip played since it started (1: one pass); 0 for a clip not playing.
  double normalized_time(const std::string& name) const;
  bool has_clip(const std::string& name) const;
  // Seconds of one pass of `name`; 0 for an unknown name.
  float clip_length(const std::string& name) const;
  // What `name` (or every clip) does at its end, and the layer `name` plays on, from now on.
  void set_wrap_mode(const std::string& name, WrapMode wrap);
  void set_wrap_mode(WrapMode wrap);
  void set_layer(const std::string& name, int layer);
  // Adds a clip made in code (speed in clip seconds per second).
  void add_clip(std::shared_ptr<const AnimClip> c, int layer = 0, float clip_speed = 1);

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_start() override;
  void animate(const Time& time) override;

 private:
  void bind();
  // The clip's index, or -1 (logged once per name).
  int find(const std::string& name) const;

  ClipPlayer player_;
  std::vector<std::string> names_;  // by player index
  mutable std::vector<std::string> unknown_;
  std::vector<const AnimEvent*> events_;
  bool bound_ = false;
};

}  // namespace reef
