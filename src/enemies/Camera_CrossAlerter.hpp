#pragma once
// Colours the crosshair: red while the centre of the main camera's view rests on an enemy (an
// object whose root is tagged "Enemy"), green otherwise. The first collider
// under it counts, trigger volumes (hit zones) included.
#include "platform/runtime/component.hpp"

namespace reef {
class Image;
}

namespace reef::game {

class Camera_CrossAlerter : public Component {
 public:
  Ref<Image> ref_crossHair;

  void on_update() override;
};

}  // namespace reef::game
