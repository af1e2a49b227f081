#pragma once
// Sample: taps a point of the screen every few seconds, as a player would, so headless runs show
// the widgets reacting.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef::samples {

class DemoTapper : public Component {
 public:
  Vec2 point{0.5f, 0.5f};  // where, as fractions of the screen from the bottom-left
  float every = 1.0f;
  void on_start() override;

 private:
  Sequence tapping();
};

}  // namespace reef::samples
