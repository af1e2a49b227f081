#pragma once
// The settings dialog: the look-sensitivity slider (stored on every change), on/off buttons for
// sound effects and music whose pictures show the setting, and "OK", which closes it.
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/sprite.hpp"

namespace reef::game {

class Setting_Screen : public Component {
 public:
  ObjectRef Sound_btn;
  ObjectRef Music_btn;
  Sprite OnSprite;
  Sprite OffSprite;
  Ref<Slider> sensitivity_Slider;

  // Click operation of "OK", "Sound" and "Music"; logs the name first.
  void ButtonClicked(std::string name);
  // Stores the slider's value as the look sensitivity.
  void Set_Sensitivity();
  // Each button's picture after its setting.
  void ChangeSprite();

  // The slider opens on the stored sensitivity.
  void on_enable() override;
  void on_start() override;

 private:
  Sequence butttonClick(std::string name);
  void act(const std::string& name);
};

}  // namespace reef::game
