// The recording twin: what it lists for each kind of play, and its model of a main clip that is
// still sounding. Game tests read these lists, so they must say exactly what was asked for.
#include "platform/audio/recording/recording_audio.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace reef;

namespace {

// Drives the model with clips defined by path and length alone, so no sound file is needed. Its
// clock is moved by advance and set_time, which lets tests state exact seconds without waiting.
class RecordingAudioTest : public ::testing::Test {
 protected:
  RecordingAudioTest() {
    log.set_stderr(false);
    log.set_capture(true);
    music = audio.clip_define("audio/music.ogg", 10);
    click = audio.clip_define("audio/click.wav", 0.2f);
    two_seconds = audio.clip_define("audio/two.wav", 2);
  }

  // Declared before audio, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  Log log;
  RecordingAudio audio{log};
  ClipId music, click, two_seconds;
};

TEST_F(RecordingAudioTest, OneShotsAreListedOverTheMainClipWithoutCuttingIt) {
  SourceId sound =
      audio.source_create({.clip = music, .loop = true, .volume = 0.8f, .spatial = false, .user = 42});
  audio.source_play(sound);
  audio.advance(1);
  // The same clip twice on one source must give two events and two voices, not one restarted
  // sound.
  audio.source_play_one_shot(sound, click, 0.5f);
  audio.source_play_one_shot(sound, click, 0.5f);

  ASSERT_EQ(audio.events().size(), 3u);
  EXPECT_EQ(audio.events()[0].kind, AudioEventKind::Play);
  EXPECT_EQ(audio.events()[0].clip, "audio/music.ogg");
  for (int i : {1, 2}) {
    const AudioEvent& e = audio.events()[i];
    EXPECT_EQ(e.kind, AudioEventKind::OneShot);
    EXPECT_EQ(e.clip, "audio/click.wav");
    EXPECT_EQ(e.source, sound);
    EXPECT_EQ(e.user, 42u);
    EXPECT_FALSE(e.spatial);
    // The source's 0.8 times the one-shot's own 0.5.
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_DOUBLE_EQ(e.time, 1.0);
  }
  EXPECT_EQ(audio.stats().voices_busy, 2);
  EXPECT_TRUE(audio.source_is_playing(sound));

  // Past the click's 0.2 s but far from the end of the music. The voices are counted after update,
  // which gives back the finished ones.
  audio.advance(0.25);
  audio.update();
  EXPECT_EQ(audio.stats().voices_busy, 0);
  EXPECT_TRUE(audio.source_is_playing(sound));
  EXPECT_EQ(audio.play_count("audio/click.wav"), 2);
}

// Which group each kind of play is in, and what it is heard at: its own volume (0.5; a one-shot
// 0.5 × 0.5) times its group's volume times the master volume.
TEST_F(RecordingAudioTest, EachPlayIsHeardThroughItsGroupAndTheMaster) {
  // The one-shot is played on a source marked as music, to show that it does not take its group
  // from that source.
  enum class Play { MusicMainClip, EffectMainClip, OneShotOverMusic, PositionalClip };
  struct Case {
    Play play;
    float effects, music, master;
    MixGroup group;
    float gain;
  };
  // With effects 0.2, music 0.6 and master 0.5, a music clip is heard at 0.5 * 0.6 * 0.5 = 0.15,
  // an effect at 0.5 * 0.2 * 0.5 = 0.05 and the one-shot at 0.25 * 0.2 * 0.5 = 0.025. The rows
  // with music at 0 show that muting it leaves effects untouched.
  const Case cases[] = {
      {Play::MusicMainClip, 1, 1, 1, MixGroup::Music, 0.5f},
      {Play::MusicMainClip, 0.2f, 0.6f, 0.5f, MixGroup::Music, 0.15f},
      {Play::MusicMainClip, 1, 0, 1, MixGroup::Music, 0},
      {Play::EffectMainClip, 0.2f, 0.6f, 0.5f, MixGroup::Effects, 0.05f},
      {Play::EffectMainClip, 1, 0, 1, MixGroup::Effects, 0.5f},
      {Play::OneShotOverMusic, 0.2f, 0.6f, 0.5f, MixGroup::Effects, 0.025f},
      {Play::OneShotOverMusic, 1, 0, 1, MixGroup::Effects, 0.25f},
      {Play::PositionalClip, 0.2f, 0.6f, 0.5f, MixGroup::Effects, 0.05f},
      {Play::PositionalClip, 0.8f, 1, 0, MixGroup::Effects, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "play " << static_cast<int>(c.play) << " effects " << c.effects
                                      << " music " << c.music << " master " << c.master);
    // All cases share the fixture's one RecordingAudio, so the list is emptied for the event count
    // below to cover this case alone.
    audio.clear_events();
    audio.mix_set_volume(MixGroup::Effects, c.effects);
    audio.mix_set_volume(MixGroup::Music, c.music);
    audio.master_set_volume(c.master);
    SourceId s = audio.source_create(
        {.clip = music, .loop = true, .volume = 0.5f, .music = c.play != Play::EffectMainClip});
    switch (c.play) {
      case Play::MusicMainClip:
      case Play::EffectMainClip: audio.source_play(s); break;
      case Play::OneShotOverMusic: audio.source_play_one_shot(s, click, 0.5f); break;
      case Play::PositionalClip: audio.clip_play_at(click, {1, 0, 0}, 0.5f); break;
    }
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].group, c.group);
    EXPECT_FLOAT_EQ(audio.events()[0].gain, c.gain);
    const bool main_clip = c.play == Play::MusicMainClip || c.play == Play::EffectMainClip;
    // The event holds the gain noted when the play was asked for, while main_gain and voice_gains
    // give the present one. With no change in between, the two must agree.
    EXPECT_FLOAT_EQ(main_clip ? audio.main_gain(s) : audio.voice_gains().at(0), c.gain) << "as it sounds";
    audio.source_destroy(s);
    // A positional clip has no source to destroy, so its voice goes only when its 0.2 s are over.
    // Without this step the next case could find an old voice at index 0.
    audio.advance(1);
    audio.update();
  }
}

// Both sources play the same clip at the same volume and differ only in the music mark, so a
// difference in gain can come only from the group.
TEST_F(RecordingAudioTest, AGroupsChangeReachesWhatIsAlreadyPlayingAndOnlyItsOwn) {
  SourceId tune = audio.source_create({.clip = music, .loop = true, .volume = 0.5f, .music = true});
  SourceId hum = audio.source_create({.clip = music, .loop = true, .volume = 0.5f});
  audio.source_play(tune);
  audio.source_play(hum);
  // This one-shot takes its 0.5 from the source's volume, the positional clip below from its own
  // argument, so both voices start at the same gain.
  audio.source_play_one_shot(tune, click);
  audio.clip_play_at(click, {}, 0.5f);

  audio.mix_set_volume(MixGroup::Music, 0.4f);
  // 0.5 * 0.4 for the music; the effects group is still at 1, so the other gains stay at 0.5.
  EXPECT_FLOAT_EQ(audio.main_gain(tune), 0.2f);
  EXPECT_FLOAT_EQ(audio.main_gain(hum), 0.5f);
  EXPECT_EQ(audio.voice_gains(), (std::vector<float>{0.5f, 0.5f})) << "one-shots over music are effects";

  audio.mix_set_volume(MixGroup::Effects, 0.5f);
  EXPECT_FLOAT_EQ(audio.main_gain(tune), 0.2f);
  EXPECT_FLOAT_EQ(audio.main_gain(hum), 0.25f);
  EXPECT_EQ(audio.voice_gains(), (std::vector<float>{0.25f, 0.25f}));

  // Marking a playing source moves its main clip to the other group at once.
  audio.source_set_music(hum, true);
  // The volumes stay as they were and only the group changes: hum goes from 0.5 * 0.5 to 0.5 *
  // 0.4, and tune the other way.
  EXPECT_FLOAT_EQ(audio.main_gain(hum), 0.2f);
  audio.source_set_music(tune, false);
  EXPECT_FLOAT_EQ(audio.main_gain(tune), 0.25f);
  EXPECT_FALSE(audio.source_def(tune)->music);
  EXPECT_TRUE(audio.source_is_playing(tune));
}

TEST_F(RecordingAudioTest, PositionalClipIsListedWithItsPlaceAndVolume) {
  // One update before the plays, so that the frame number expected below is 1 and cannot be
  // mistaken for a default of 0.
  audio.update();
  audio.clip_play_at(click, {1, 2, 3}, 0.75f);
  audio.clip_play_at(click, {0, 0, 0}, 3.0f);

  ASSERT_EQ(audio.events().size(), 2u);
  const AudioEvent& e = audio.events()[0];
  EXPECT_EQ(e.kind, AudioEventKind::PlayAt);
  EXPECT_EQ(e.clip, "audio/click.wav");
  EXPECT_TRUE(e.source.empty());
  EXPECT_EQ(e.position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(e.volume, 0.75f);
  EXPECT_EQ(e.frame, 1u);
  EXPECT_FLOAT_EQ(audio.events()[1].volume, 1.0f) << "volumes above 1 are held at 1";

  EXPECT_EQ(audio.stats().voices_busy, 2);
  // Exactly the clip's length: a voice whose end has just been reached already counts as finished.
  audio.advance(0.2);
  audio.update();
  EXPECT_EQ(audio.stats().voices_busy, 0);
}

// An unlooped clip sounds for its length divided by its pitch: 2 s at pitch 2 end at 1 s, at pitch
// 0.5 at 4 s. The end itself counts as finished, hence the pairs just before it and right on it.
TEST_F(RecordingAudioTest, MainClipSoundsUntilItsLengthAtItsPitchOrUntilStopped) {
  struct Case {
    bool loop;
    float pitch;
    double after;
    bool playing;
  };
  const Case cases[] = {
      {false, 1, 1.99, true}, {false, 1, 2.0, false},   {false, 2, 0.99, true},
      {false, 2, 1.0, false}, {false, 0.5f, 3.9, true}, {true, 1, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " after " << c.after);
    // The clock goes back to 0 before the play starts, so that each case's time is also the time
    // since source_play.
    audio.set_time(0);
    SourceId s = audio.source_create({.clip = two_seconds, .loop = c.loop, .pitch = c.pitch});
    EXPECT_FALSE(audio.source_is_playing(s)) << "nothing plays before source_play";
    audio.source_play(s);
    audio.set_time(c.after);
    EXPECT_EQ(audio.source_is_playing(s), c.playing);
    audio.source_stop(s);
    EXPECT_FALSE(audio.source_is_playing(s));
    audio.source_destroy(s);
  }
}

TEST_F(RecordingAudioTest, PauseHoldsThePlaceAndPlayGoesOnFromIt) {
  SourceId s = audio.source_create({.clip = two_seconds});
  audio.source_play(s);
  audio.advance(1.5);
  audio.source_pause(s);
  EXPECT_FALSE(audio.source_is_playing(s));
  // Time spent paused must not count, however long: the place stays at 1.5 s, and 0.4 s after
  // resuming it is 1.9 s, still inside the clip.
  audio.advance(10);
  audio.source_play(s);
  audio.advance(0.4);
  EXPECT_TRUE(audio.source_is_playing(s));
  audio.advance(0.1);
  EXPECT_FALSE(audio.source_is_playing(s)) << "1.5 s before the pause and 0.5 s after it make the 2 s clip";

  audio.source_play(s);
  // A start from the old pause at 1.5 s would have ended by now; from 0 the clip still has 0.1 s
  // left.
  audio.advance(1.9);
  EXPECT_TRUE(audio.source_is_playing(s)) << "a finished clip plays again from its start";
}

TEST_F(RecordingAudioTest, ChangesWhilePlayingKeepTheModelInStep) {
  // Pitch halved after 1 s: the remaining second of clip takes 2 s.
  SourceId pitched = audio.source_create({.clip = two_seconds});
  audio.source_play(pitched);
  audio.advance(1);
  // The new pitch applies from here on and leaves the second already played alone. After 1.9 s
  // more the place is 1 + 0.95 = 1.95 s, and after another 0.2 s it is 2.05 s, past the end.
  audio.source_set_pitch(pitched, 0.5f);
  audio.advance(1.9);
  EXPECT_TRUE(audio.source_is_playing(pitched));
  audio.advance(0.2);
  EXPECT_FALSE(audio.source_is_playing(pitched));

  // A loop switched off 3.5 s in finishes the pass it is in, at 4 s.
  audio.set_time(0);
  SourceId looped = audio.source_create({.clip = two_seconds, .loop = true});
  audio.source_play(looped);
  audio.set_time(3.5);
  // At 3.5 s the second pass is 1.5 s in. Comparing the whole 3.5 s with the clip's 2 s would end
  // it at once, so the place within the pass is what counts.
  audio.source_set_loop(looped, false);
  audio.set_time(3.9);
  EXPECT_TRUE(audio.source_is_playing(looped));
  audio.set_time(4.0);
  EXPECT_FALSE(audio.source_is_playing(looped));
  audio.source_set_loop(looped, true);
  EXPECT_FALSE(audio.source_is_playing(looped)) << "looping does not restart a finished clip";
}

TEST_F(RecordingAudioTest, StopsAndPausesAreListedWithTheMainClip) {
  SourceId s = audio.source_create({.clip = music, .loop = true, .user = 7});
  audio.source_play(s);
  audio.source_pause(s);
  // The source is paused here, not playing, and the stop is still listed.
  audio.source_stop(s);
  audio.source_play(s);
  // Replacing the clip of a playing source stops it first, so the last event is a Stop that names
  // the old clip, not the new one.
  audio.source_set_clip(s, click);

  std::vector<AudioEventKind> kinds;
  for (const AudioEvent& e : audio.events()) {
    kinds.push_back(e.kind);
    EXPECT_EQ(e.clip, "audio/music.ogg");
    EXPECT_EQ(e.user, 7u);
  }
  EXPECT_EQ(kinds, (std::vector{AudioEventKind::Play, AudioEventKind::Pause, AudioEventKind::Stop,
                                AudioEventKind::Play, AudioEventKind::Stop}));
  EXPECT_FALSE(audio.source_is_playing(s)) << "a new main clip waits for source_play";
}

TEST_F(RecordingAudioTest, DestroyedSourcesAndEmptyClipsPlayNothing) {
  SourceId gone = audio.source_create({.clip = music});
  audio.source_play_one_shot(gone, click);
  audio.source_destroy(gone);
  // Drops what the set-up listed, so that the empty list checked at the end speaks for the calls
  // on dead ids and missing clips alone.
  audio.clear_events();
  EXPECT_FALSE(audio.source_valid(gone));
  EXPECT_EQ(audio.stats().voices_busy, 0) << "destroying a source silences its one-shots";
  EXPECT_FALSE(audio.source_def(gone).has_value());

  SourceId reused = audio.source_create({});
  // The slot number is handed out again, so the index alone cannot tell the two sources apart; the
  // rest of the id must differ for old copies to stay invalid.
  EXPECT_EQ(reused.index, gone.index);
  EXPECT_NE(reused, gone);
  EXPECT_FALSE(audio.source_valid(gone)) << "a reused slot does not bring the old id back";

  audio.source_play(gone);
  audio.source_stop(gone);
  audio.source_play_one_shot(gone, click);
  audio.source_set_volume(gone, 0.5f);
  audio.source_play(reused);  // no main clip
  audio.source_play_one_shot(reused, ClipId{});
  audio.clip_play_at(ClipId{}, {});
  // Not an empty id, but one that matches no clip defined in this test.
  audio.clip_play_at(ClipId{99, 1}, {});
  EXPECT_TRUE(audio.events().empty());
  EXPECT_EQ(audio.stats().voices_busy, 0);
  EXPECT_FALSE(audio.source_is_playing(reused));
}

TEST_F(RecordingAudioTest, NullBackendListsNothingButKeepsTheModel) {
  // With keep_list off the calls run the same model and only the event list stays empty. The two
  // voices below are the one-shot and the positional clip; the main clip is not among them.
  RecordingAudio quiet(log, {.keep_list = false});
  ClipId clip = quiet.clip_define("audio/two.wav", 2);
  SourceId s = quiet.source_create({.clip = clip});
  quiet.source_play(s);
  quiet.source_play_one_shot(s, clip);
  quiet.clip_play_at(clip, {1, 0, 0});
  EXPECT_TRUE(quiet.events().empty());
  EXPECT_TRUE(quiet.source_is_playing(s));
  EXPECT_EQ(quiet.stats().voices_busy, 2);
  quiet.advance(2);
  quiet.update();
  EXPECT_FALSE(quiet.source_is_playing(s));
  EXPECT_EQ(quiet.stats().voices_busy, 0);
}

TEST_F(RecordingAudioTest, DefinedClipsShareTheLoadCache) {
  // The 5 s given here are ignored: the id is the one from the fixture and the length stays 0.2 s.
  EXPECT_EQ(audio.clip_define("audio/click.wav", 5), click) << "a known path keeps its first clip";
  EXPECT_FLOAT_EQ(audio.clip_length(click), 0.2f);
  EXPECT_EQ(audio.clip_load("audio/click.wav"), click) << "loading a defined path needs no file";
  // Still the fixture's three: neither the repeated define nor the load added an entry.
  EXPECT_EQ(audio.stats().clips, 3);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
