#pragma once
// The bare button pattern: gives a button its click sound and delay, and does nothing else.
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

class BaseUI : public Component {
 public:
  // Starts butttonClick(name).
  void ButtonClicked(std::string name);

 private:
  Sequence butttonClick(std::string name);
};

}  // namespace reef::game
