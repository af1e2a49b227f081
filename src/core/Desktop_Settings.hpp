#pragma once
// The desktop's own settings, kept in the key-value store beside the game's and applied the moment
// they change: vsync ("Video.Vsync", 1 = on, the default), the field of view of the main camera
// ("Video.FieldOfView", vertical degrees; absent: each scene's own camera keeps its value) and the
// volumes of the effects and of the music ("Audio.EffectsVolume", "Audio.MusicVolume", 0..1,
// 1 by default). The volumes only scale what plays: sound or music turned off still plays nothing.
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class Desktop_Settings {
 public:
  static constexpr float kMinFieldOfView = 40;
  static constexpr float kMaxFieldOfView = 100;

  static bool Get_Vsync(Runtime& rt);
  // Stores the choice and tells the window; with vsync off (or refused) the frame cap paces play.
  static void Set_Vsync(Runtime& rt, bool on);
  // The stored field of view, or the main camera's when none is stored (60 without a camera).
  static float Get_Field_Of_View(Runtime& rt);
  // Stores the value, held within 40..100 degrees, and turns the main camera to it.
  static void Set_Field_Of_View(Runtime& rt, float degrees);
  // The stored volume, held within 0..1 (1 when none is stored).
  static float Get_Effects_Volume(Runtime& rt);
  static float Get_Music_Volume(Runtime& rt);
  // Stores the volume, held within 0..1, and applies it to the mix at once; a value that is no
  // number changes nothing.
  static void Set_Effects_Volume(Runtime& rt, float volume);
  static void Set_Music_Volume(Runtime& rt, float volume);
  // What a freshly loaded scene needs: the stored field of view on its main camera.
  static void apply_to_scene(Runtime& rt);
  // What a freshly opened window needs: vsync off when the player turned it off.
  static void apply_to_window(Runtime& rt);
  // What the audio service needs at start-up: the stored volumes on its mix.
  static void apply_to_audio(Runtime& rt);
};

}  // namespace reef::game
