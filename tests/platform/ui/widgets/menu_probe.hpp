#pragma once
// The component the widget fixtures' bindings call: it keeps what was clicked and the last value
// a slider passed.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef::testing {

class Menu : public Component {
 public:
  std::vector<std::string> clicked;
  float volume = -1;
  void ButtonClicked(std::string name) { clicked.push_back(name); }
  void SetVolume(float v) { volume = v; }
};

}  // namespace reef::testing
