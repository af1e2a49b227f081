#pragma once
// Sound holds while the window has no focus and plays on when it comes back, in menus and levels
// alike (what the game itself does on focus loss is its own business).
#include "platform/runtime/system.hpp"

namespace reef {

class SoundFollowsFocus : public System {
 public:
  // After the input step, which knows whether focus went or came this frame.
  void poll_input(Runtime& rt) override;
};

}  // namespace reef
