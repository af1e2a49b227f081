#pragma once
// The fail scene of a gameplay scene.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Tutorial_Act : public Component {
 public:
  void start_FailVideo();
  void on_start() override;
};

}  // namespace reef::game
