#include "menus/Desktop_Settings_Panel.hpp"

#include <cmath>
#include <string>

#include "core/Desktop_Settings.hpp"
#include "hud/DesktopActions.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Desktop_Settings_Panel::Toggle_Vsync() {
  Desktop_Settings::Set_Vsync(runtime(), !Desktop_Settings::Get_Vsync(runtime()));
  Show();
}

void Desktop_Settings_Panel::Set_Field_Of_View() {
  if (Slider* slider = fov_Slider.get()) Desktop_Settings::Set_Field_Of_View(runtime(), slider->value());
  Show();
}

void Desktop_Settings_Panel::Show() {
  Runtime& rt = runtime();
  if (Text* t = vsync_Text.get()) t->set_text(Desktop_Settings::Get_Vsync(rt) ? "On" : "Off");
  const float fov = Desktop_Settings::Get_Field_Of_View(rt);
  if (Slider* slider = fov_Slider.get()) slider->set_value_silently(fov);
  if (Text* t = fov_Text.get()) t->set_text(std::to_string(static_cast<int>(std::lround(fov))) + "°");
  if (Text* t = keys_Text.get()) {
    const KeyBindings& bindings = DesktopActions::bindings(rt);
    // Two actions a line, so the whole table fits the dialog.
    std::string lines;
    int n = 0;
    for (const DesktopAction& a : DesktopActions::table()) {
      if (n > 0) lines += n % 2 ? "     " : "\n";
      lines += std::string(a.label) + ": " + bindings.describe(a.name);
      ++n;
    }
    t->set_text(lines);
  }
}

REEF_COMPONENT(Desktop_Settings_Panel) {
  t.field("vsync_Text", &Desktop_Settings_Panel::vsync_Text);
  t.field("fov_Slider", &Desktop_Settings_Panel::fov_Slider);
  t.field("fov_Text", &Desktop_Settings_Panel::fov_Text);
  t.field("keys_Text", &Desktop_Settings_Panel::keys_Text);
  t.op("Toggle_Vsync", &Desktop_Settings_Panel::Toggle_Vsync);
  t.op("Set_Field_Of_View", &Desktop_Settings_Panel::Set_Field_Of_View);
  t.op("Show", &Desktop_Settings_Panel::Show);
}

}  // namespace reef::game
