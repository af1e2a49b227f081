/*
 * Keeps the settings widgets and the stored desktop settings in step. Each operation writes one
 * setting through Desktop_Settings and then calls Show, which reads all the settings back and
 * redraws every widget. The panel holds no copy of a setting, so what it displays is what the
 * store returns.
 */
#include "menus/Desktop_Settings_Panel.hpp"

#include <cmath>
#include <string>

#include "core/Desktop_Settings.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

namespace {

// The slider at `value`, without calling back, and its caption beside it.
void show_slider(Slider* slider, Text* caption, float value, const std::string& text) {
  // The silent setter matters: a slider that called back here would run its Set_ operation, which
  // calls Show again. A missing slider or caption is skipped on its own.
  if (slider) slider->set_value_silently(value);
  if (caption) caption->set_text(text);
}

// A volume of 0..1 as a rounded percentage: 0.296 becomes 29.6, then "30%".
std::string percent(float volume) { return std::to_string(std::lround(volume * 100)) + "%"; }

}  // namespace

void Desktop_Settings_Panel::Toggle_Vsync() {
  // The new state is the opposite of the stored one, not of the caption.
  Desktop_Settings::Set_Vsync(runtime(), !Desktop_Settings::Get_Vsync(runtime()));
  Show();
}

void Desktop_Settings_Panel::Set_Field_Of_View() {
  // Without a slider nothing is stored, but the widgets are still redrawn.
  if (Slider* slider = fov_Slider.get()) Desktop_Settings::Set_Field_Of_View(runtime(), slider->value());
  Show();
}

void Desktop_Settings_Panel::Set_Effects_Volume() {
  if (Slider* slider = effects_Slider.get()) Desktop_Settings::Set_Effects_Volume(runtime(), slider->value());
  Show();
}

void Desktop_Settings_Panel::Set_Music_Volume() {
  if (Slider* slider = music_Slider.get()) Desktop_Settings::Set_Music_Volume(runtime(), slider->value());
  Show();
}

void Desktop_Settings_Panel::Show() {
  Runtime& rt = runtime();
  if (Text* t = vsync_Text.get()) t->set_text(Desktop_Settings::Get_Vsync(rt) ? "On" : "Off");
  const float fov = Desktop_Settings::Get_Field_Of_View(rt);
  // Only the caption is rounded; the slider gets the exact value. At 74.6 the caption reads "75°"
  // while the slider stays at 74.6.
  show_slider(fov_Slider.get(), fov_Text.get(), fov, std::to_string(std::lround(fov)) + "°");
  const float effects = Desktop_Settings::Get_Effects_Volume(rt),
              music = Desktop_Settings::Get_Music_Volume(rt);
  show_slider(effects_Slider.get(), effects_Text.get(), effects, percent(effects));
  show_slider(music_Slider.get(), music_Text.get(), music, percent(music));
}

REEF_COMPONENT(Desktop_Settings_Panel) {
  t.field("vsync_Text", &Desktop_Settings_Panel::vsync_Text);
  t.field("fov_Slider", &Desktop_Settings_Panel::fov_Slider);
  t.field("fov_Text", &Desktop_Settings_Panel::fov_Text);
  t.field("effects_Slider", &Desktop_Settings_Panel::effects_Slider);
  t.field("effects_Text", &Desktop_Settings_Panel::effects_Text);
  t.field("music_Slider", &Desktop_Settings_Panel::music_Slider);
  t.field("music_Text", &Desktop_Settings_Panel::music_Text);
  t.op("Toggle_Vsync", &Desktop_Settings_Panel::Toggle_Vsync);
  t.op("Set_Field_Of_View", &Desktop_Settings_Panel::Set_Field_Of_View);
  t.op("Set_Effects_Volume", &Desktop_Settings_Panel::Set_Effects_Volume);
  t.op("Set_Music_Volume", &Desktop_Settings_Panel::Set_Music_Volume);
  t.op("Show", &Desktop_Settings_Panel::Show);
}

}  // namespace reef::game
