// Sound holds while the window is away and plays on when it is back.
#include "platform/audio/components/sound_focus.hpp"

#include <gtest/gtest.h>

#include "platform/audio/recording/recording_audio.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

namespace {

// Each focus change is injected first and judged after a frame, because the frame is what carries
// it through the two systems to the audio service.
TEST(SoundFollowsFocus, TheMixHoldsFromFocusLossToFocusGain) {
  reef::Runtime rt;
  rt.log().set_stderr(false);
  auto input = std::make_shared<reef::Input>();
  auto audio = std::make_shared<reef::RecordingAudio>(rt.log());
  rt.set_service<reef::Input>(input);
  rt.set_service<reef::AudioService>(audio);
  rt.add_system(std::make_shared<reef::InputSystem>());
  rt.add_system(std::make_shared<reef::SoundFollowsFocus>());

  input->inject_focus(false);
  rt.frame();
  EXPECT_TRUE(audio->mix_paused());
  // No new focus event precedes this frame, so the hold has to outlast the single frame in which
  // the loss is reported.
  rt.frame();
  EXPECT_TRUE(audio->mix_paused()) << "held for as long as the focus is away";
  input->inject_focus(true);
  rt.frame();
  EXPECT_FALSE(audio->mix_paused());
}

}  // namespace
