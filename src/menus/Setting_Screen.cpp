/*
 * Keeps the settings dialog's controls and the stored settings in step: the slider is filled on
 * enabling, and Set_Sensitivity writes its value back. A button tap goes from ButtonClicked
 * through a delayed sequence to act, which stores the toggled setting and then has ChangeSprite
 * redraw both buttons. The values are held by the hub's Constants, not here.
 */
#include "menus/Setting_Screen.hpp"

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

namespace {

// Null when the hub has no Constants; each caller tests for that and leaves things as they are.
Constants* settings(Runtime& rt) { return Game_Controller::Instance(rt).ref_Constants.get(); }

}  // namespace

void Setting_Screen::on_enable() {
  Constants* s = settings(runtime());
  Slider* slider = sensitivity_Slider.get();
  // Set silently so that filling the slider is not taken for a change and stored again.
  if (s && slider) slider->set_value_silently(s->_Get_Sensitivity_Bar());
}

void Setting_Screen::on_start() { ChangeSprite(); }

void Setting_Screen::ChangeSprite() {
  Constants* s = settings(runtime());
  if (!s) return;
  set_picture(Music_btn.get(), s->_Get_Music_Status() ? OnSprite : OffSprite);
  set_picture(Sound_btn.get(), s->_Get_Sound_Status() ? OnSprite : OffSprite);
}

void Setting_Screen::Set_Sensitivity() {
  Constants* s = settings(runtime());
  Slider* slider = sensitivity_Slider.get();
  if (s && slider) s->_Set_Sensitivity_Bar(slider->value());
}

void Setting_Screen::ButtonClicked(std::string name) {
  runtime().log().info("name is {}", name);
  start_sequence(butttonClick(std::move(name)));
}

Sequence Setting_Screen::butttonClick(std::string name) {
  return button_sequence(runtime(), true, [this, name] { act(name); });
}

void Setting_Screen::act(const std::string& name) {
  // Tested before the settings are fetched, so the dialog closes even without them.
  if (name == "OK") {
    object().set_active(false);
    return;
  }
  Constants* s = settings(runtime());
  if (!s) return;
  // The stored value means off when true, so the current answer is the toggled value.
  if (name == "Sound") {
    // With sound on the getter gives true, 1 is stored and the next read gives false, so
    // ChangeSprite has to follow the store.
    s->_Set_Sound_Status(s->_Get_Sound_Status() ? 1 : 0);
    ChangeSprite();
  } else if (name == "Music") {
    s->_Set_Music_Status(s->_Get_Music_Status() ? 1 : 0);
    ChangeSprite();
  }
}

REEF_COMPONENT(Setting_Screen) {
  t.field("Sound_btn", &Setting_Screen::Sound_btn);
  t.field("Music_btn", &Setting_Screen::Music_btn);
  t.field("OnSprite", &Setting_Screen::OnSprite);
  t.field("OffSprite", &Setting_Screen::OffSprite);
  t.field("sensitivity_Slider", &Setting_Screen::sensitivity_Slider);
  t.op("ButtonClicked", &Setting_Screen::ButtonClicked);
  t.op("Set_Sensitivity", &Setting_Screen::Set_Sensitivity);
  t.op("ChangeSprite", &Setting_Screen::ChangeSprite);
}

}  // namespace reef::game
