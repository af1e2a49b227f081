#pragma once
// The desktop's own settings, kept in the key-value store beside the game's and applied the moment
// they change: vsync ("Video.Vsync", 1 = on, the default) and the field of view of the main camera
// ("Video.FieldOfView", vertical degrees; absent: each scene's own camera keeps its value).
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
  // What a freshly loaded scene needs: the stored field of view on its main camera.
  static void apply_to_scene(Runtime& rt);
  // What a freshly opened window needs: vsync off when the player turned it off.
  static void apply_to_window(Runtime& rt);
};

}  // namespace reef::game
