#pragma once
// Sample: the HUD sample level's stand-in fail scene. Once shown it declares the failure 6.5 s
// later, as the real fail scene does after its enemies have struck.
#include "platform/runtime/component.hpp"

namespace reef::samples {

class SampleFailStage : public Component {
 public:
  float delay = 6.5f;

  void declare_failed();
  void on_enable() override;
};

}  // namespace reef::samples
