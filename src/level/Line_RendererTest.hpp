#pragma once
// Keeps its object's line stretched from the object to another object.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Line_RendererTest : public Component {
 public:
  ObjectRef reF_starting;

  void on_update() override;
};

}  // namespace reef::game
