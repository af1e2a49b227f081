#include "core/Desktop_Settings.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_prefs.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/render_system.hpp"

namespace reef::game {

namespace {

constexpr const char* kVsyncKey = "Video.Vsync";
constexpr const char* kFieldOfViewKey = "Video.FieldOfView";

void tell_window(Runtime& rt, bool on) {
  if (RenderSystem* render = render_system(rt); render && render->renderer().vsync_active() != on)
    if (!render->renderer().vsync_set(on))
      rt.log().info("settings: vsync unavailable, frames are capped instead");
}

}  // namespace

bool Desktop_Settings::Get_Vsync(Runtime& rt) { return game_prefs(rt).get_int(kVsyncKey, 1) != 0; }

void Desktop_Settings::Set_Vsync(Runtime& rt, bool on) {
  game_prefs(rt).set_int(kVsyncKey, on ? 1 : 0);
  tell_window(rt, on);
}

float Desktop_Settings::Get_Field_Of_View(Runtime& rt) {
  const Camera* camera = Camera::main(rt);
  return game_prefs(rt).get_float(kFieldOfViewKey, camera ? camera->field_of_view : 60);
}

void Desktop_Settings::Set_Field_Of_View(Runtime& rt, float degrees) {
  // A value that is no number keeps the view as it is.
  if (!std::isfinite(degrees)) return;
  const float fov = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  game_prefs(rt).set_float(kFieldOfViewKey, fov);
  if (Camera* camera = Camera::main(rt)) camera->field_of_view = fov;
}

void Desktop_Settings::apply_to_scene(Runtime& rt) {
  KeyValueStore& prefs = game_prefs(rt);
  if (!prefs.has(kFieldOfViewKey)) return;
  if (Camera* camera = Camera::main(rt))
    camera->field_of_view =
        std::clamp(prefs.get_float(kFieldOfViewKey, camera->field_of_view), kMinFieldOfView, kMaxFieldOfView);
}

void Desktop_Settings::apply_to_window(Runtime& rt) {
  if (!Get_Vsync(rt)) tell_window(rt, false);
}

}  // namespace reef::game
