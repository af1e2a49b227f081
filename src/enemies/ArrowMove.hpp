#pragma once
// A moving arrow: its renderer's texture slides sideways with game time.
#include "platform/runtime/component.hpp"

namespace reef {
class MeshRenderer;
}

namespace reef::game {

class ArrowMove : public Component {
 public:
  float scrollSpeed = -0.5f;
  Ref<MeshRenderer> rend;

  void on_update() override;
};

}  // namespace reef::game
