#pragma once
// A ladder volume: the player climbs while inside it.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Ladder : public Component {
 public:
  bool triggerState = false;
  ObjectRef playerObj;

  void on_trigger_enter(const Contact& contact) override;
  void on_trigger_exit(const Contact& contact) override;
};

}  // namespace reef::game
