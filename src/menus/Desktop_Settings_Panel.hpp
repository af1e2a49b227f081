#pragma once
// The desktop part of the settings dialog: a vsync toggle and sliders for the field of view and for
// the volumes of the effects and of the music, each showing the stored setting when the dialog opens
// and storing a change at once (Desktop_Settings). The key bindings are Key_Rebinding_Panel's.
#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Desktop_Settings_Panel : public Component {
 public:
  Ref<Text> vsync_Text;        // "On" or "Off", on the toggle
  Ref<Slider> fov_Slider;      // degrees, 40..100
  Ref<Text> fov_Text;          // "75°"
  Ref<Slider> effects_Slider;  // 0..1
  Ref<Text> effects_Text;      // "80%"
  Ref<Slider> music_Slider;    // 0..1
  Ref<Text> music_Text;        // "30%"

  // The toggle's click: vsync on → off, off → on.
  void Toggle_Vsync();
  // A slider's change: stores and applies its value.
  void Set_Field_Of_View();
  void Set_Effects_Volume();
  void Set_Music_Volume();
  // Every widget after the stored settings and the run's bindings.
  void Show();

  void on_enable() override { Show(); }
};

}  // namespace reef::game
