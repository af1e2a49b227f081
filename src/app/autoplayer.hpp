#pragma once
// The built-in player: plays a level through the input a person has. It taps the tutorial's
// "Next1".."Next6" and "Skip", keeps a finger in the aim area and drags it to turn the view toward
// the nearest live enemy, holds the fire button while that enemy is under the crosshair, and taps
// the medical-kit button when health falls below 40 %. Every touch goes through the InputPlayer,
// the same path an input script takes. With a PadHand it plays with a gamepad alone instead: the
// tutorial's buttons reached by the d-pad and A, the view turned by the right stick, the right
// trigger held on target, the right shoulder for the medical kit.
#include <optional>

#include "app/input_player.hpp"
#include "app/pad_hand.hpp"
#include "platform/runtime/handle.hpp"

namespace reef::app {

class Autoplayer {
 public:
  Autoplayer(Runtime& rt, InputPlayer& input, PadHand* pad = nullptr) : rt_(rt), input_(input), pad_(pad) {}

  // Looks at the game and acts; call it before each frame, after InputPlayer::before_frame.
  void before_frame();

  // The live enemy nearest the view that shots can kill (tagged "Enemy", not dying, not a soldier
  // or patrol enemy), or null.
  SceneObject* choose_target() const;
  // Where on an enemy to aim: its body hit zone, else its own position.
  Vec3 aim_point(const SceneObject& enemy) const;
  // The health bar's fill (1 = full), when one is on screen.
  std::optional<float> health();
  static bool wants_medkit(float health) { return health < 0.4f; }

 private:
  // The widgets and components found in the current scene, looked up again when it changes.
  struct View {
    ObjectRef health_bar, fire, medkit, look_camera, controls;
    ObjectRef hud;  // the object of the head-up display's component
    std::string scene;
    int loads = -1;
  };
  void refresh_view();
  bool tap_tutorial();
  struct AimError {
    float yaw, pitch;  // degrees the view must still turn
    float window;      // degrees off that still hit
  };
  void heal_and_retarget();
  void play();
  void play_with_pad();
  std::optional<AimError> aim_error(const SceneObject& enemy) const;
  bool aim_at(const SceneObject& enemy);
  bool aim_with_stick(const SceneObject& enemy);
  void grip();
  void let_go();
  Vec2 look_start() const;
  float degrees_per_pixel() const;

  Runtime& rt_;
  InputPlayer& input_;
  PadHand* pad_;  // null: touches
  View view_;
  uint64_t wait_until_frame_ = 0;
  int aim_finger_ = -1;
  int fire_finger_ = -1;
  Vec2 aim_at_{}, aim_trail_{};  // the finger, and where the aim area's lagging reference is
  double medkit_after_ = 0;
  ObjectRef target_;
  uint64_t retarget_at_frame_ = 0;
};

}  // namespace reef::app
