/*
 * Plays the jingle once at the start, then leaves each frame's filling and the scene change to
 * splash_step.
 */
#include "level/Splash_settings.hpp"

#include "level/splash_fill.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Splash_settings::on_start() {
  if (AudioSource* source = ref_source.get()) source->play_one_shot(ref_audio);
}

// `requested_` is a member so that it lasts from frame to frame.
void Splash_settings::on_update() { splash_step(*this, ref_inmg.get(), 1.0f, "Main_MenuS", requested_); }

REEF_COMPONENT(Splash_settings) {
  t.field("ref_audio", &Splash_settings::ref_audio);
  t.field("ref_inmg", &Splash_settings::ref_inmg);
  t.field("ref_source", &Splash_settings::ref_source);
}

}  // namespace reef::game
