#pragma once
// The second splash variant: the jingle half a second in, and the scene "Main_MenuS 1" once the
// progress image is filled to 0.8.
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

class Splash_settings1 : public Component {
 public:
  AudioClip ref_audio;
  Ref<Image> ref_inmg;  // the progress image, fill 0..1
  Ref<AudioSource> ref_source;

  // Plays the jingle.
  void play_sound();

  // Schedules play_sound in 0.5 s.
  void on_start() override;
  // Loads "Main_MenuS 1" once the fill is 0.8, else fills by 0.006.
  void on_update() override;

 private:
  bool requested_ = false;  // the load is asked for once
};

}  // namespace reef::game
