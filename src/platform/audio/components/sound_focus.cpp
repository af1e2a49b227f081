/*
 * Pauses the whole mix when input reports focus lost and resumes it when focus returns; if both
 * come in one frame, the resume runs last and wins.
 */
#include "platform/audio/components/sound_focus.hpp"

#include "platform/audio/audio_service.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

void SoundFollowsFocus::poll_input(Runtime& rt) {
  const Input* input = rt.service<Input>();
  AudioService* audio = rt.service<AudioService>();
  if (!input || !audio) return;
  if (input->focus_lost()) audio->mix_set_paused(true);
  if (input->focus_gained()) audio->mix_set_paused(false);
}

}  // namespace reef
