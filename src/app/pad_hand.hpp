#pragma once
// The built-in player's gamepad, for runs played with a pad alone (--autoplay-pad): widgets are
// reached as a person reaches them, by d-pad presses that walk the focus to the widget and A on it;
// buttons are pressed for one frame; sticks and triggers are pushed as far as the game should read
// them. In a window the pad is SDL's virtual controller, so its events take the path a player's pad
// takes; headless (no game-controller service) they go into the input service as pad 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/input/virtual_pad.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::app {

class PadHand {
 public:
  explicit PadHand(Runtime& rt);

  // Starts walking the focus to the active widget at `path` and pressing A on it. False, logged
  // and counted as missed, when there is no such widget on screen.
  bool press_widget(const std::string& path, const std::string& what);
  // Presses a button for one frame.
  void press(PadButton button);
  // Pushes a stick or trigger so that the game reads `value` (the dead zone is allowed for).
  void push(PadAxis axis, float value);
  // A walk or a press is under way: the next action waits.
  bool busy() const { return !walk_path_.empty() || !to_release_.empty(); }
  int missed() const { return missed_; }

  // Releases what was pressed last frame, else takes the walk one step; call it before each frame.
  void before_frame();

 private:
  void step_walk();
  void set_button(PadButton button, bool down);
  void miss(const std::string& why);
  Input& input() const;

  Runtime& rt_;
  std::unique_ptr<VirtualPad> device_;  // null: injected into the input service
  std::string walk_path_, walk_what_;
  int walk_steps_ = 0;
  std::vector<PadButton> to_release_;
  int missed_ = 0;
};

}  // namespace reef::app
