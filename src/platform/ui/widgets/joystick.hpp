#pragma once
// An on-screen joystick: a touch that begins inside its rectangle takes it; moving the touch gives a
// direction (length up to 1, from the centre to the edge of the rectangle); lifting it ends the move.
// Its move and move-end events go to the joystick's own listeners and to everyone listening to all
// joysticks, with the joystick's name.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Joystick;

// Listeners to every joystick of the game (class-level state of the run).
struct JoystickEvents {
  struct Listener {
    int token;
    std::function<void(const std::string& name, Vec2 direction)> on_move;
    std::function<void(const std::string& name)> on_move_end;
  };
  std::vector<Listener> listeners;
  int next_token = 1;

  int subscribe(std::function<void(const std::string&, Vec2)> on_move,
                std::function<void(const std::string&)> on_end);
  void unsubscribe(int token);
};

class Joystick : public Component {
 public:
  std::string joystick_name = "Joystick";

  Vec2 axis() const { return axis_; }
  bool held() const { return finger_ >= 0; }

  void on_update() override;
  void on_disable() override;

 private:
  void end_move();
  int finger_ = -1;
  Vec2 axis_{};
};

}  // namespace reef
