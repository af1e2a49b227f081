#pragma once
// A passive record of where and how the ammunition count is written; it does nothing by itself.
#include "platform/runtime/component.hpp"

namespace reef::game {

class AmmoText : public Component {
 public:
  int ammoGui = 0;
  int ammoGui2 = 0;
  Color textColor = Color::white();
  float horizontalOffset = 0.95f;
  float verticalOffset = 0.075f;
  float horizontalOffsetAmt = 0.78f;
  float verticalOffsetAmt = 0.1f;

  // Not a start step: nothing calls it unless scene data binds it.
  void start();
};

}  // namespace reef::game
