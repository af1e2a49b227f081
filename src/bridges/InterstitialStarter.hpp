#pragma once
// An advert hook: starts the advertising service when its object wakes and asks for an
// interstitial for the placement "interstitial" when it starts; the answers are only logged.
#include "platform/runtime/component.hpp"

namespace reef::game {

class InterstitialStarter : public Component {
 public:
  // Initialises the advertising service with the settings' game identifier.
  void on_create() override;
  void on_start() override;
};

}  // namespace reef::game
