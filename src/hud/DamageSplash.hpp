#pragma once
// A hit overlay: fades its images down to a faint remainder on real time and hides itself after
// 2 s of game time.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

class DamageSplash : public Component {
 public:
  std::vector<Ref<Image>> rf_imgs;

  void DisableMe();
  void on_enable() override;
};

}  // namespace reef::game
