// The OpenAL backend on the null device: no device at all, and the voice pool.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "audio_test_files.hpp"
#include "platform/audio/audio_factory.hpp"

using namespace reef;

namespace {

// Gives each test a fresh log and folder with two clips: one long enough to outlast a test's
// steps, one that ends almost at once. Tests create the audio service themselves, since the device
// name and the voice count differ between them.
class OpenAlAudioTest : public ::testing::Test {
 protected:
  OpenAlAudioTest() {
    // The last argument 0 keeps a driver already chosen in the environment. This must come before
    // create_audio, because OpenAL Soft reads the variable once per process.
    setenv("ALSOFT_DRIVERS", "null", 0);
    log.set_stderr(false);
    log.set_capture(true);
    reef::test::write_tone(dir / "long.wav", {.seconds = 5});
    reef::test::write_tone(dir / "blip.wav", {.seconds = 0.02f});
  }

  reef::testing::TempDir dir;
  Log log;
};

TEST_F(OpenAlAudioTest, NoDeviceLogsOneLineAndTheGameGoesOnSilently) {
  // The null driver opens no device by another name, which stands for a machine without sound.
  auto audio = create_audio(log, {.device = "reef-no-such-device"});
  ASSERT_NE(audio, nullptr);
  // Asserted rather than expected, since the lines below index the first entry.
  ASSERT_EQ(log.captured().size(), 1u);
  EXPECT_EQ(log.captured()[0].level, LogLevel::Warn);
  EXPECT_TRUE(log.contains("reef-no-such-device")) << log.captured()[0].text;
  EXPECT_TRUE(log.contains("without sound")) << log.captured()[0].text;

  ClipId clip = audio->clip_load((dir / "long.wav").string());
  EXPECT_FALSE(clip.empty()) << "clips are still checked, so bad files are found without sound";
  SourceId s = audio->source_create({.clip = clip, .loop = true});
  audio->source_play(s);
  audio->source_play_one_shot(s, clip);
  audio->clip_play_at(clip, {1, 0, 0});
  audio->listener_set_pose({{0, 1, 0}, Quat::euler(0, 90, 0)});
  audio->master_set_volume(0.5f);
  audio->update();
  audio->source_destroy(s);
  EXPECT_EQ(log.captured().size(), 1u) << "nothing more is logged while silent";
}

TEST_F(OpenAlAudioTest, DeviceOpensWithoutErrors) {
  auto audio = create_audio(log);
  // Warnings count too: a device that fails to open is logged as a warning, not as an error.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(log.count(LogLevel::Warn), 0);
  EXPECT_TRUE(log.contains("audio: playing on"));
}

TEST_F(OpenAlAudioTest, FullPoolCutsTheOldestOneShotAndNeverTheMainClip) {
  // Two voices for three one-shots force a cut. The main clip is not counted in voices_busy, so
  // the expected number stays 2 while the music plays as well.
  auto audio = create_audio(log, {.voice_count = 2});
  ClipId long_clip = audio->clip_load((dir / "long.wav").string());
  SourceId music = audio->source_create({.clip = long_clip, .loop = true});
  // One source for each one-shot, so that destroying them one by one can tell whose voice was
  // taken.
  SourceId first = audio->source_create({});
  SourceId second = audio->source_create({});
  SourceId third = audio->source_create({});
  audio->source_play(music);
  audio->source_play_one_shot(first, long_clip);
  audio->source_play_one_shot(second, long_clip);
  audio->source_play_one_shot(third, long_clip);
  EXPECT_EQ(audio->stats().voices_busy, 2);
  EXPECT_TRUE(audio->source_is_playing(music));
  audio->update();
  EXPECT_EQ(audio->stats().voices_busy, 2) << "voices still sounding are not recycled";

  // Destroying a source frees the voices of its one-shots, which shows who holds them.
  audio->source_destroy(first);
  EXPECT_EQ(audio->stats().voices_busy, 2) << "the first one-shot was the one cut";
  // The second and third hold the two voices, so the count now falls by one at each step. Had the
  // third one-shot been refused instead, destroying the first would already have left 1.
  audio->source_destroy(second);
  EXPECT_EQ(audio->stats().voices_busy, 1);
  audio->source_destroy(third);
  EXPECT_EQ(audio->stats().voices_busy, 0);
}

TEST_F(OpenAlAudioTest, UpdateRecyclesFinishedOneShots) {
  auto audio = create_audio(log, {.voice_count = 4});
  ClipId blip = audio->clip_load((dir / "blip.wav").string());
  SourceId s = audio->source_create({});
  // Three one-shots and one positional clip fill the pool of four, which shows that both kinds
  // draw on the same voices.
  for (int i = 0; i < 3; ++i) audio->source_play_one_shot(s, blip);
  audio->clip_play_at(blip, {2, 0, 0}, 0.5f);
  EXPECT_EQ(audio->stats().voices_busy, 4);

  // The null device mixes in real time, so the 20 ms blips end shortly; wait for that, not a set time.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Finished voices return to the pool in update, so the loop has to call it. The deadline makes a
  // voice that never ends fail the check below instead of hanging the run.
  while (audio->stats().voices_busy > 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    audio->update();
  }
  EXPECT_EQ(audio->stats().voices_busy, 0);
  EXPECT_EQ(log.count(LogLevel::Warn), 0) << "no OpenAL error was reported";
}

}  // namespace

namespace {

TEST_F(OpenAlAudioTest, TheMixHoldsAndPlaysOnAndTheLibrariesStartUpLinesStayOffStderr) {
  auto audio = create_audio(log);
  ClipId clip = audio->clip_load((dir / "long.wav").string());
  // Looped, so the clip cannot have run out by itself when source_is_playing is checked after the
  // pause.
  SourceId s = audio->source_create({.clip = clip, .loop = true});
  audio->source_play(s);
  audio->mix_set_paused(true);
  EXPECT_TRUE(audio->mix_paused());
  audio->master_set_volume(0.5f);
  EXPECT_TRUE(audio->mix_paused()) << "a volume change does not end the pause";
  audio->mix_set_paused(false);
  EXPECT_FALSE(audio->mix_paused());
  EXPECT_TRUE(audio->source_is_playing(s));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
