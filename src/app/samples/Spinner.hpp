#pragma once
// Sample: turns its object at a steady rate.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef::samples {

class Spinner : public Component {
 public:
  Vec3 degrees_per_second{0, 45, 0};
  void on_update() override;
};

}  // namespace reef::samples
