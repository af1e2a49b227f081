#pragma once
// Gives a decoration one of its candidate sizes, at random, when it appears.
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef::game {

class change_scale : public Component {
 public:
  std::vector<float> val;

  void on_start() override;
};

}  // namespace reef::game
