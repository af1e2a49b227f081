#pragma once
// Ambient whistles: one when the object starts, then a call every 6 to 8 seconds that whistles
// half of the time, through the sound controller (so the sound setting holds).
#include "platform/runtime/component.hpp"

namespace reef::game {

class Animal_Voices : public Component {
 public:
  void play_Voices();
  void on_start() override;

 private:
  void whistle();
};

}  // namespace reef::game
