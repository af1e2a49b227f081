/*
 * Plays music and short effects through the one AudioSource found at creation. Effects go through
 * play_effect or play_next, which ask sound_on first, while music asks music_on. Both settings are
 * read through the hub at every request, so a change takes hold at the next one. on_create has to
 * run before anything can play, since it fills the source handles and enters the component in the
 * hub.
 */
#include "core/Sound_Controller.hpp"

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/persistent_copy.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Sound_Controller::on_create() {
  ref_AudioSourceBG = Ref<AudioSource>(get_component<AudioSource>());
  ref_audio = ref_AudioSourceBG;
  // A later copy leaves here, so it never replaces the hub's handle to the running one.
  if (!keep_first_copy(*this, class_level(runtime())._instance)) return;
  // A missing source is only logged; the play methods test their handle and then do nothing.
  if (!ref_AudioSourceBG) log_error("the object has no AudioSource; nothing will play");
  // Its own clip is the music, so the music volume governs it and the effects volume the rest.
  if (AudioSource* source = ref_AudioSourceBG.get()) source->set_music(true);
  Game_Controller::Instance(runtime()).ref_soundController = Ref<Sound_Controller>(this);
}

// Settings are asked through the hub; with no settings accessor registered nothing plays.
bool Sound_Controller::sound_on() {
  Constants* settings = Game_Controller::Instance(runtime()).ref_Constants.get();
  return settings && settings->_Get_Sound_Status();
}

// A separate setting from sound_on, so music can play while effects are muted.
bool Sound_Controller::music_on() {
  Constants* settings = Game_Controller::Instance(runtime()).ref_Constants.get();
  return settings && settings->_Get_Music_Status();
}

// An effect asked for while sound is off is dropped, not kept for later.
void Sound_Controller::play_effect(const AudioClip& clip) {
  if (!sound_on()) return;
  if (AudioSource* source = ref_audio.get()) source->play_one_shot(clip);
}

// `index` is the caller's own counter, taken by reference so that the turn carries over to the
// next call.
void Sound_Controller::play_next(const std::vector<AudioClip>& list, int& index, const char* list_name) {
  if (!sound_on()) return;
  // An empty list ends up here too, since index 0 is not below size 0.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    log_error("{} has no entry {} (it holds {})", list_name, index, list.size());
    return;
  }
  if (AudioSource* source = ref_audio.get()) source->play_one_shot(list[static_cast<size_t>(index)]);
  index += 1;
  // Wrapping right after the step leaves a valid index for the next call: with 3 clips, 2 becomes
  // 3 and then 0.
  if (static_cast<size_t>(index) >= list.size()) index = 0;
}

// With the setting off this returns without stopping music that is already playing.
void Sound_Controller::Play_backGroundMusic() {
  if (!music_on()) return;
  if (AudioSource* music = ref_AudioSourceBG.get()) music->play();
}

void Sound_Controller::_BtnSound() { play_effect(ButtonSound); }
void Sound_Controller::cage_HITSound() { play_effect(cage_hit); }
void Sound_Controller::playGameComplete() { play_effect(gameComplete); }
void Sound_Controller::playGameFailed() { play_effect(gameFailed); }
void Sound_Controller::ref_bomb_Planted() { play_effect(ref_bombPlanted); }
void Sound_Controller::ref_bomb_Difused() { play_effect(ref_bombDefused); }
void Sound_Controller::ref_terrorist_Wins() { play_effect(ref_terrorsitWin); }
// Each list has its own counter, so a whistle does not use up a voice's turn; the text only names
// the list in the error line.
void Sound_Controller::play_whistle_fishes() { play_next(ref_whistles, whistle_Index, "ref_whistles"); }
void Sound_Controller::playVoiceOvers() { play_next(VoiceOvers, voiceIndex, "VoiceOvers"); }
void Sound_Controller::playDeathVoice() { play_next(DeathVoiceOvers, death_voiceIndex, "DeathVoiceOvers"); }

// The source handles and the three counters are not registered: on_create fills the handles, and
// play_next moves the counters.
REEF_COMPONENT(Sound_Controller) {
  t.field("ButtonSound", &Sound_Controller::ButtonSound);
  t.field("cage_hit", &Sound_Controller::cage_hit);
  t.field("ref_bombPlanted", &Sound_Controller::ref_bombPlanted);
  t.field("ref_bombDefused", &Sound_Controller::ref_bombDefused);
  t.field("ref_terrorsitWin", &Sound_Controller::ref_terrorsitWin);
  t.field("VoiceOvers", &Sound_Controller::VoiceOvers);
  t.field("DeathVoiceOvers", &Sound_Controller::DeathVoiceOvers);
  t.field("gameComplete", &Sound_Controller::gameComplete);
  t.field("gameFailed", &Sound_Controller::gameFailed);
  t.field("ref_whistles", &Sound_Controller::ref_whistles);
  t.op("Play_backGroundMusic", &Sound_Controller::Play_backGroundMusic);
  t.op("_BtnSound", &Sound_Controller::_BtnSound);
  t.op("cage_HITSound", &Sound_Controller::cage_HITSound);
  t.op("playGameComplete", &Sound_Controller::playGameComplete);
  t.op("playGameFailed", &Sound_Controller::playGameFailed);
  t.op("ref_bomb_Planted", &Sound_Controller::ref_bomb_Planted);
  t.op("ref_bomb_Difused", &Sound_Controller::ref_bomb_Difused);
  t.op("ref_terrorist_Wins", &Sound_Controller::ref_terrorist_Wins);
  t.op("play_whistle_fishes", &Sound_Controller::play_whistle_fishes);
  t.op("playVoiceOvers", &Sound_Controller::playVoiceOvers);
  t.op("playDeathVoice", &Sound_Controller::playDeathVoice);
}

}  // namespace reef::game
