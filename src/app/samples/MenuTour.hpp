#pragma once
// Sample: taps the named widgets one after another, as a finger would, so a headless run with
// pictures walks through every screen and dialog of a menu.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef::samples {

class MenuTour : public Component {
 public:
  std::vector<std::string> taps;  // object paths ("Canvas/Screens/MainMenu/Play"), in order
  float first = 1.0f;             // seconds of game time before the first tap
  float every = 1.0f;             // and between taps
  void on_start() override;

 private:
  Sequence touring();
};

}  // namespace reef::samples
