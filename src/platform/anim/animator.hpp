#pragma once
// The animation controller component: plays the states of a controller asset (see
// controller_file.hpp) on its object, moving between them when a transition's trigger is set and/or
// its exit time is reached. A trigger stays set until the transition it fires consumes it (or it is
// reset). A state whose clip ends with no transition to take holds its last pose.
//
//   { "type": "Animator", "controller": "anim/fail_cutscene.controller.json", "speed": 1,
//     "unscaled_time": false }
//
// Transitions are tried once a frame in the animation step, "any" ones first (never into the state
// already current); at most one fires. Entering a state starts its clip from the beginning.
#include <string>
#include <vector>

#include "platform/anim/anim_fields.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/anim/clip_player.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Animator : public Component, public Animated {
 public:
  AnimControllerAsset controller;
  float speed = 1;             // of every state and fade
  bool unscaled_time = false;  // plays on real time, also while game time is paused

  // Sets a trigger of the controller until a transition consumes it; an unknown name is logged once.
  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name);
  bool is_trigger_set(const std::string& name) const;
  // The current state's name; empty without a controller.
  const std::string& state() const;
  bool is_in_state(const std::string& name) const { return !name.empty() && state() == name; }
  // Lengths of the current state's clip played since it was entered (1: one pass).
  double state_time() const;

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void animate(const Time& time) override;

 private:
  void bind();
  int trigger_index(const std::string& name) const;  // -1 (logged once per name)
  bool exit_reached(float exit_time) const;
  bool try_transitions();
  void enter(int state, float fade);

  ClipPlayer player_;
  std::vector<int> state_clip_;  // player index by state; -1: the state shows no clip
  std::vector<char> triggers_;   // set or not, by trigger index
  int current_ = -1;
  mutable std::vector<std::string> unknown_;
  std::vector<const AnimEvent*> events_;
  bool bound_ = false;
};

}  // namespace reef
