#pragma once
// The persistent audio component: background music and every short sound of the game, each only
// when its setting is on. Music and effects share the object's one AudioSource: the music is the
// source's own clip (the source is marked music, so the music volume scales it), effects are
// one-shots over it.
#include <vector>

#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class Sound_Controller : public Component {
 public:
  // Class-level state, one per run.
  struct ClassLevel {
    Ref<Sound_Controller> _instance;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  Ref<AudioSource> ref_AudioSourceBG;  // the object's own source, for the music
  AudioClip ButtonSound;
  AudioClip cage_hit;
  AudioClip ref_bombPlanted;
  AudioClip ref_bombDefused;
  AudioClip ref_terrorsitWin;
  std::vector<AudioClip> VoiceOvers;
  std::vector<AudioClip> DeathVoiceOvers;
  AudioClip gameComplete;
  AudioClip gameFailed;
  std::vector<AudioClip> ref_whistles;
  Ref<AudioSource> ref_audio;  // the same source, for one-shot effects
  int whistle_Index = 0;
  int voiceIndex = 0;
  int death_voiceIndex = 0;

  // Starts the source's own clip when music is on.
  void Play_backGroundMusic();
  // One-shot effects, each played only when sound is on.
  void _BtnSound();
  void cage_HITSound();
  void playGameComplete();
  void playGameFailed();
  void ref_bomb_Planted();
  void ref_bomb_Difused();
  void ref_terrorist_Wins();
  // The next clip of a list, in turn (wrapping to the first); the turn moves only when one plays.
  void play_whistle_fishes();
  void playVoiceOvers();
  void playDeathVoice();

  // Takes the object's AudioSource and marks it music; registers the first copy in the hub and
  // keeps it across loads; removes later copies.
  void on_create() override;

 private:
  bool sound_on();
  bool music_on();
  void play_effect(const AudioClip& clip);
  void play_next(const std::vector<AudioClip>& list, int& index, const char* list_name);
};

}  // namespace reef::game
