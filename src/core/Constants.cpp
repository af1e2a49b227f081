/*
 * Keeps no copy of the settings: each getter reads the store and each setter writes it, then acts
 * on the sound controller found through the hub. Without a controller the value is still stored
 * and takes effect through later reads.
 */
#include "core/Constants.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "core/game_prefs.hpp"
#include "core/persistent_copy.hpp"
#include "core/save_keys.hpp"
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Constants::on_create() {
  // A later copy stops here, so the hub goes on pointing at the first one.
  if (!keep_first_copy(*this, class_level(runtime())._instance)) return;
  Game_Controller::Instance(runtime()).ref_Constants = Ref<Constants>(this);
}

void Constants::_Set_Sensitivity_Bar(float value) {
  game_prefs(runtime()).set_float(keys::Rotation_Sensitivity, value);
}

float Constants::_Get_Sensitivity_Bar() {
  return game_prefs(runtime()).get_float(keys::Rotation_Sensitivity, 0.5f);
}

void Constants::_Set_Sound_Status(int soundValue) {
  // Only values above 1 are changed: 5 is stored as 1. The getter treats every value except 0 as
  // off.
  game_prefs(runtime()).set_int(keys::SoundValue, soundValue > 1 ? 1 : soundValue);
  // Comes after the store, so the click is played under the new setting.
  if (Sound_Controller* sound = Game_Controller::Instance(runtime()).ref_soundController.get())
    sound->_BtnSound();
}

bool Constants::_Get_Sound_Status() { return game_prefs(runtime()).get_int(keys::SoundValue, 0) == 0; }

void Constants::_Set_Music_Status(int musicValue) {
  game_prefs(runtime()).set_int(keys::MusicValue, musicValue > 1 ? 1 : musicValue);
  Sound_Controller* sound = Game_Controller::Instance(runtime()).ref_soundController.get();
  if (!sound) return;
  // Tests the value passed in, not the stored one; both are zero in the same cases, so this agrees
  // with the getter.
  if (musicValue != 0) {
    if (AudioSource* music = sound->ref_AudioSourceBG.get()) music->stop();
  } else {
    sound->Play_backGroundMusic();
  }
}

bool Constants::_Get_Music_Status() { return game_prefs(runtime()).get_int(keys::MusicValue, 0) == 0; }

REEF_COMPONENT(Constants) {
  t.op("_Set_Sensitivity_Bar", &Constants::_Set_Sensitivity_Bar);
  t.op("_Get_Sensitivity_Bar", &Constants::_Get_Sensitivity_Bar);
  t.op("_Set_Sound_Status", &Constants::_Set_Sound_Status);
  t.op("_Get_Sound_Status", &Constants::_Get_Sound_Status);
  t.op("_Set_Music_Status", &Constants::_Set_Music_Status);
  t.op("_Get_Music_Status", &Constants::_Get_Music_Status);
}

}  // namespace reef::game
