#pragma once
// A hit overlay: each activation shows the next picture of its list at full opacity, fades it
// out and then hides its object, ready for the next hit.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/sprite.hpp"

namespace reef::game {

class Image_Fader : public Component {
 public:
  float fade_duration = 1;
  std::vector<Sprite> ref_imgs;
  int sprite_Index = 0;

  void on_enable() override;

 private:
  Sequence DamgeFade();
};

}  // namespace reef::game
