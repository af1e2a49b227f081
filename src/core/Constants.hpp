#pragma once
// The persistent settings accessor: reads and writes the player's settings (look sensitivity,
// sound effects, music) in the key-value store and applies a sound or music change at once. It
// also carries the class-level flags the store screen and the top bar share.
//
// The stored sound and music values mean 0 = on, 1 = off.
#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class Constants : public Component {
 public:
  // Class-level state, one per run.
  struct ClassLevel {
    bool isDialougeScreen = false;  // the store's result dialog is shown
    bool isValidPurchase = false;   // outcome of the last gold purchase in the store
    Ref<Constants> _instance;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  // Stores "Rotation_Sensitivity".
  void _Set_Sensitivity_Bar(float value);
  // "Rotation_Sensitivity", 0.5 when absent.
  float _Get_Sensitivity_Bar();
  // Stores "SoundValue" (values above 1 store 1), then plays the button sound if sound is now on.
  void _Set_Sound_Status(int soundValue);
  // True when "SoundValue" is 0 (the default).
  bool _Get_Sound_Status();
  // Stores "MusicValue" (values above 1 store 1), then stops the music or starts it.
  void _Set_Music_Status(int musicValue);
  // True when "MusicValue" is 0 (the default).
  bool _Get_Music_Status();

  // Registers the first copy in the hub and keeps it across loads; removes later copies.
  void on_create() override;
};

}  // namespace reef::game
