/*
 * Keeps the display and volume settings in the key-value store and carries them to the renderer,
 * the main camera and the mixer. Setters store first and then apply at once; the apply functions
 * push stored values again for a new scene, window or audio service. A service or camera that is
 * absent is skipped, and the stored value waits for the next apply.
 */
#include "core/Desktop_Settings.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_prefs.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/render_system.hpp"

namespace reef::game {

namespace {

constexpr const char* kVsyncKey = "Video.Vsync";
constexpr const char* kFieldOfViewKey = "Video.FieldOfView";

// Groups other than Music share the effects key.
const char* volume_key(MixGroup group) {
  return group == MixGroup::Music ? "Audio.MusicVolume" : "Audio.EffectsVolume";
}

void tell_window(Runtime& rt, bool on) {
  // Does nothing when the renderer is already in the wanted state, so repeated calls are cheap and
  // log nothing.
  if (RenderSystem* render = render_system(rt); render && render->renderer().vsync_active() != on)
    if (!render->renderer().vsync_set(on))
      rt.log().info("settings: vsync unavailable, frames are capped instead");
}

float stored_volume(Runtime& rt, MixGroup group) {
  const float stored = game_prefs(rt).get_float(volume_key(group), 1);
  // A hand-edited store may hold anything; what it holds is read as the nearest volume.
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

void store_volume(Runtime& rt, MixGroup group, float volume) {
  // Clamping would let NaN through, so such a value is dropped before it reaches the store or the
  // mixer.
  if (!std::isfinite(volume)) return;
  const float kept = std::clamp(volume, 0.0f, 1.0f);
  game_prefs(rt).set_float(volume_key(group), kept);
  if (AudioService* audio = rt.service<AudioService>()) audio->mix_set_volume(group, kept);
}

}  // namespace

// A missing key reads as 1, so vsync counts as on until the player turns it off.
bool Desktop_Settings::Get_Vsync(Runtime& rt) { return game_prefs(rt).get_int(kVsyncKey, 1) != 0; }

void Desktop_Settings::Set_Vsync(Runtime& rt, bool on) {
  game_prefs(rt).set_int(kVsyncKey, on ? 1 : 0);
  tell_window(rt, on);
}

float Desktop_Settings::Get_Field_Of_View(Runtime& rt) {
  const Camera* camera = Camera::main(rt);
  // With nothing stored, the answer is the main camera's present view, or 60 degrees when there is
  // no camera.
  return game_prefs(rt).get_float(kFieldOfViewKey, camera ? camera->field_of_view : 60);
}

void Desktop_Settings::Set_Field_Of_View(Runtime& rt, float degrees) {
  // A value that is no number keeps the view as it is.
  if (!std::isfinite(degrees)) return;
  const float fov = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  game_prefs(rt).set_float(kFieldOfViewKey, fov);
  if (Camera* camera = Camera::main(rt)) camera->field_of_view = fov;
}

float Desktop_Settings::Get_Effects_Volume(Runtime& rt) { return stored_volume(rt, MixGroup::Effects); }
float Desktop_Settings::Get_Music_Volume(Runtime& rt) { return stored_volume(rt, MixGroup::Music); }
void Desktop_Settings::Set_Effects_Volume(Runtime& rt, float volume) {
  store_volume(rt, MixGroup::Effects, volume);
}
void Desktop_Settings::Set_Music_Volume(Runtime& rt, float volume) {
  store_volume(rt, MixGroup::Music, volume);
}

void Desktop_Settings::apply_to_scene(Runtime& rt) {
  KeyValueStore& prefs = game_prefs(rt);
  // Without a stored choice the scene's camera keeps the view it was set up with.
  if (!prefs.has(kFieldOfViewKey)) return;
  if (Camera* camera = Camera::main(rt))
    camera->field_of_view =
        std::clamp(prefs.get_float(kFieldOfViewKey, camera->field_of_view), kMinFieldOfView, kMaxFieldOfView);
}

void Desktop_Settings::apply_to_window(Runtime& rt) {
  // Only a stored "off" is passed on; "on", which is also the default, leaves the window as it is.
  if (!Get_Vsync(rt)) tell_window(rt, false);
}

// Sets both groups every time; a group with no stored volume gets 1.
void Desktop_Settings::apply_to_audio(Runtime& rt) {
  if (AudioService* audio = rt.service<AudioService>())
    for (MixGroup group : {MixGroup::Effects, MixGroup::Music})
      audio->mix_set_volume(group, stored_volume(rt, group));
}

}  // namespace reef::game
