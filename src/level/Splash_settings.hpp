#pragma once
// The splash: a jingle, and a progress image filled by a fixed step per frame (not per second);
// once it is full the menu scene is loaded.
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

class Splash_settings : public Component {
 public:
  AudioClip ref_audio;
  Ref<Image> ref_inmg;  // the progress image, fill 0..1
  Ref<AudioSource> ref_source;

  // Plays the jingle.
  void on_start() override;
  // Loads "Main_MenuS" once the fill is 1, else fills by 0.006.
  void on_update() override;

 private:
  bool requested_ = false;  // the load is asked for once
};

}  // namespace reef::game
