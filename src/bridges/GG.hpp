#pragma once
// A control that scene data binds to `gg` asks the host for an interstitial advert.
#include "platform/runtime/component.hpp"

namespace reef::game {

class GG : public Component {
 public:
  // Calls the host's "chaping".
  void gg();
};

}  // namespace reef::game
