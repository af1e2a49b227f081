/*
 * Delays the jingle through invoke and hands each frame's progress to splash_step, with a target
 * fill of 0.8.
 */
#include "level/Splash_settings1.hpp"

#include "level/splash_fill.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Splash_settings1::on_start() { invoke("play_sound", 0.5f); }

void Splash_settings1::play_sound() {
  if (AudioSource* source = ref_source.get()) source->play_one_shot(ref_audio);
}

void Splash_settings1::on_update() { splash_step(*this, ref_inmg.get(), 0.8f, "Main_MenuS 1", requested_); }

REEF_COMPONENT(Splash_settings1) {
  t.field("ref_audio", &Splash_settings1::ref_audio);
  t.field("ref_inmg", &Splash_settings1::ref_inmg);
  t.field("ref_source", &Splash_settings1::ref_source);
  // on_start schedules this operation by its name, so the two strings must stay the same.
  t.op("play_sound", &Splash_settings1::play_sound);
}

}  // namespace reef::game
