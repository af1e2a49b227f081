// What every backend must do alike: load clips from real files, refuse bad ones with a line that
// names the file, and keep the source rules. Run on the recording twin and on OpenAL Soft's silent
// null device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <limits>

#include "audio_test_files.hpp"
#include "platform/audio/audio_factory.hpp"
#include "platform/audio/recording/recording_audio.hpp"

using namespace reef;
using reef::test::Tone;
using reef::test::ToneFormat;
using reef::testing::TempDir;

namespace {

// Runs one set of tests against every backend in a table, so that they stay interchangeable. An
// entry pairs a name with a factory, and the parameterized fixture calls the factory through
// open(), handing over its own log and an asset root if a test needs one. Tests write small sound
// files into a temporary directory, load and play them, then judge the result by the service's
// getters, its statistics and the captured log. The log belongs to the fixture and so outlives the
// service a test holds in a local variable.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<AudioService>(Log&, const AudioConfig&)> make;
};

// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the struct.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

const Backend kBackends[] = {
    {"recording",
     [](Log& log, const AudioConfig& config) {
       // The asset root is the one setting carried over from the config to the recording backend.
       return std::make_unique<RecordingAudio>(log, RecordingOptions{.asset_root = config.asset_root});
     }},
    {"openal", [](Log& log, const AudioConfig& config) { return create_audio(log, config); }},
};

class AudioBackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  AudioBackendTest() {
    // CTest runs with the null driver; a direct run gets it too unless the caller chose another.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Many tests cause errors on purpose: they are kept off the console and captured so that the
    // tests can read them.
    log.set_stderr(false);
    log.set_capture(true);
    tone_file = dir / "tone.wav";
    reef::test::write_tone(tone_file, {});
  }

  // Lines logged while opening are dropped after the error check, so a test's counts start from
  // zero.
  std::unique_ptr<AudioService> open(AudioConfig config = {}) {
    auto audio = GetParam().make(log, config);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "the backend did not open";
    log.clear_captured();
    return audio;
  }

  // Nothing of `clip` may sound: not as a main clip, a one-shot or a positional clip.
  void expect_plays_nothing(AudioService& audio, ClipId clip) {
    // Call this while no other voice is busy, because the count below is for the whole service. It
    // is read before the source is destroyed, since destroying would silence a one-shot and hide
    // the fault.
    SourceId s = audio.source_create({.clip = clip});
    audio.source_play(s);
    audio.source_play_one_shot(s, clip);
    audio.clip_play_at(clip, {0, 0, 1});
    EXPECT_FALSE(audio.source_is_playing(s));
    EXPECT_EQ(audio.stats().voices_busy, 0);
    audio.source_destroy(s);
  }

  TempDir dir;
  std::filesystem::path tone_file;
  Log log;
};

TEST_P(AudioBackendTest, LoadsWavAndOggOncePerPath) {
  struct Case {
    const char* file;
    Tone tone;
  };
  const Case cases[] = {
      {"mono.wav", {.seconds = 0.25f}},
      {"stereo.wav", {.seconds = 0.5f, .channels = 2}},
      {"float.wav", {.seconds = 0.25f, .sample_rate = 48000, .format = ToneFormat::WavFloat}},
      {"quad.wav", {.seconds = 0.25f, .channels = 4}},
      {"voice.ogg", {.seconds = 1.0f, .sample_rate = 44100, .format = ToneFormat::OggVorbis}},
  };
  // One service serves all the files, so the clip count at the end covers the whole table.
  auto audio = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = (dir / c.file).string();
    reef::test::write_tone(path, c.tone);
    ClipId clip = audio->clip_load(path);
    ASSERT_FALSE(clip.empty());
    EXPECT_NEAR(audio->clip_length(clip), c.tone.seconds, 0.01f);
    EXPECT_EQ(audio->clip_path(clip), path);
    EXPECT_EQ(audio->clip_load(path), clip) << "a second load is the cached clip";
  }
  // Five files were loaded twice each; a count of 10 would mean that the second loads were not
  // shared.
  EXPECT_EQ(audio->stats().clips, 5);
  EXPECT_TRUE(log.captured().empty());
}

TEST_P(AudioBackendTest, BadFilesNameTheFileAndPlayNothing) {
  struct Case {
    const char* file;
    // Puts the bad file at the given path; for the missing file it does nothing.
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"missing.wav", [](auto&) {}, "no such file"},
      {"garbage.wav", [](auto& p) { reef::test::write_bytes(p, "RIFF but not really a wave file"); },
       "not audio"},
      {"empty.ogg", [](auto& p) { reef::test::write_bytes(p, ""); }, "not audio"},
      {"silent.wav", [](auto& p) { reef::test::write_tone(p, {.seconds = 0}); }, "no samples"},
      {"folder.wav", [](auto& p) { std::filesystem::create_directory(p); }, "not a regular file"},
  };
  auto audio = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = (dir / c.file).string();
    c.make(path);
    // Needed for each row, because the checks below expect exactly one line and read it at index
    // 0.
    log.clear_captured();
    ClipId clip = audio->clip_load(path);
    EXPECT_TRUE(clip.empty());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains(path)) << log.captured()[0].text;
    EXPECT_TRUE(log.contains(c.reason)) << log.captured()[0].text;
    EXPECT_EQ(audio->clip_length(clip), 0);
    // The second attempt must fail as well, but without adding a line to the log.
    EXPECT_TRUE(audio->clip_load(path).empty());
    EXPECT_EQ(log.captured().size(), 1u) << "a failed path is reported once";
    expect_plays_nothing(*audio, clip);
  }
  EXPECT_EQ(audio->stats().clips, 0);
}

TEST_P(AudioBackendTest, AssetRootKeepsClipPathsInside) {
  // This file really exists, so the paths that lead to it are refused for leaving the root and not
  // for being missing.
  reef::test::write_tone(dir / "outside.wav", {});
  std::filesystem::create_directory(dir / "assets");
  std::filesystem::create_directory(dir / "assets/sfx");
  reef::test::write_tone(dir / "assets/sfx/shot.wav", {});
  auto audio = open({.asset_root = dir / "assets"});

  EXPECT_FALSE(audio->clip_load("sfx/shot.wav").empty());
  // Dots are allowed as long as the path ends up inside the root; this one comes down to
  // sfx/shot.wav.
  EXPECT_FALSE(audio->clip_load("sfx/../sfx/./shot.wav").empty());
  // Two climbs out of the root, an absolute path, a name with a null character inside and an empty
  // path. The length 17 is 12 characters, the null and 4 more; without it the string would end at
  // the null and name the good file.
  const std::string refused[] = {"../outside.wav", "sfx/../../outside.wav", (dir / "outside.wav").string(),
                                 std::string("sfx/shot.wav\0.ogg", 17), ""};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    log.clear_captured();
    EXPECT_TRUE(audio->clip_load(path).empty());
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("cannot load clip \"" + path + "\"")) << log.captured()[0].text;
  }
  // Works because the empty path is last in the list and the log is cleared before each one.
  EXPECT_TRUE(log.contains("empty path"));
}

TEST_P(AudioBackendTest, SettingsAreHeldInRange) {
  // Asked values first, then what must be kept. Volume is held to 0 to 1 and pitch to 0.01 to 10,
  // so 2 and 100 become 1 and 10. A NaN gives volume 0 and pitch 1.
  struct Case {
    float volume, pitch;
    float want_volume, want_pitch;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.5f, 1.5f, 0.5f, 1.5f},
      {2, 100, 1, 10},
      {-1, 0, 0, 0.01f},
      {nan, nan, 0, 1},
  };
  auto audio = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.pitch);
    // Both distances are negative and in the wrong order; the checks below want a minimum above 0
    // and a maximum no smaller than it.
    SourceId s =
        audio->source_create({.volume = c.volume, .pitch = c.pitch, .min_distance = -3, .max_distance = -5});
    EXPECT_FLOAT_EQ(audio->source_def(s)->volume, c.want_volume);
    EXPECT_FLOAT_EQ(audio->source_def(s)->pitch, c.want_pitch);
    EXPECT_GT(audio->source_def(s)->min_distance, 0);
    EXPECT_GE(audio->source_def(s)->max_distance, audio->source_def(s)->min_distance);
    // The setters must keep to the same limits as creation.
    audio->source_set_volume(s, c.volume);
    audio->source_set_pitch(s, c.pitch);
    EXPECT_FLOAT_EQ(audio->source_def(s)->volume, c.want_volume);
    EXPECT_FLOAT_EQ(audio->source_def(s)->pitch, c.want_pitch);
  }
  audio->master_set_volume(3);
  EXPECT_FLOAT_EQ(audio->master_volume(), 1);
  audio->master_set_volume(0.25f);
  EXPECT_FLOAT_EQ(audio->master_volume(), 0.25f);

  struct GroupCase {
    float asked, kept;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The order of the inner rows matters: the NaN row expects the 0.3 set just before it.
  // Infinities are held to the nearest end, 1 or 0.
  for (MixGroup group : {MixGroup::Effects, MixGroup::Music}) {
    SCOPED_TRACE(group == MixGroup::Music ? "music" : "effects");
    EXPECT_FLOAT_EQ(audio->mix_volume(group), 1) << "a group is at full volume until set";
    // What is no number leaves the volume as the row before set it.
    for (GroupCase c : {GroupCase{0.3f, 0.3f}, GroupCase{nan, 0.3f}, GroupCase{2, 1}, GroupCase{inf, 1},
                        GroupCase{-1, 0}, GroupCase{-inf, 0}}) {
      audio->mix_set_volume(group, c.asked);
      EXPECT_FLOAT_EQ(audio->mix_volume(group), c.kept) << c.asked;
    }
  }
  EXPECT_FLOAT_EQ(audio->master_volume(), 0.25f) << "the groups leave the master volume alone";
}

TEST_P(AudioBackendTest, MainClipAndOneShotsFollowTheSourceRules) {
  auto audio = open();
  ClipId tone = audio->clip_load(tone_file.string());
  // Looping keeps the main clip from running out during the test, so it stops playing only when
  // told to.
  SourceId s = audio->source_create({.clip = tone, .loop = true, .spatial = false, .user = 9});
  EXPECT_EQ(audio->source_def(s)->user, 9u);
  audio->source_play(s);
  EXPECT_TRUE(audio->source_is_playing(s));

  audio->source_play_one_shot(s, tone, 0.5f);
  audio->source_play_one_shot(s, tone);
  // Two, not three: the main clip is playing as well, but this count covers the one-shots.
  EXPECT_EQ(audio->stats().voices_busy, 2);
  EXPECT_TRUE(audio->source_is_playing(s)) << "one-shots do not cut the main clip";

  audio->source_pause(s);
  EXPECT_FALSE(audio->source_is_playing(s));
  // Play after a pause makes the source read as playing again.
  audio->source_play(s);
  EXPECT_TRUE(audio->source_is_playing(s));

  audio->source_stop(s);
  EXPECT_FALSE(audio->source_is_playing(s));
  EXPECT_EQ(audio->stats().voices_busy, 2) << "stopping the main clip lets one-shots play out";

  audio->source_set_clip(s, ClipId{});
  audio->source_play(s);
  EXPECT_FALSE(audio->source_is_playing(s)) << "a source without a clip plays nothing";

  audio->source_destroy(s);
  EXPECT_EQ(audio->stats().voices_busy, 0) << "destroying a source silences its one-shots";
  EXPECT_EQ(audio->stats().sources, 0);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_P(AudioBackendTest, StaleIdsReadInvalidAndDoNothing) {
  auto audio = open();
  ClipId tone = audio->clip_load(tone_file.string());
  SourceId first = audio->source_create({.clip = tone, .loop = true});
  audio->source_destroy(first);
  SourceId second = audio->source_create({.clip = tone, .loop = true});
  // The test depends on the slot being reused. Both ids then share an index, and a call that
  // looked at the index alone would reach the new source.
  ASSERT_EQ(second.index, first.index);
  EXPECT_FALSE(audio->source_valid(first));
  EXPECT_TRUE(audio->source_valid(second));

  // Any of these four calls would show on the second source if it got through: it would play, fall
  // silent, have a busy voice or be gone.
  audio->source_play(first);
  audio->source_set_volume(first, 0);
  audio->source_play_one_shot(first, tone);
  audio->source_destroy(first);
  EXPECT_TRUE(audio->source_valid(second)) << "destroying a stale id leaves the slot's new source alone";
  EXPECT_FALSE(audio->source_is_playing(second));
  EXPECT_FLOAT_EQ(audio->source_def(second)->volume, 1);
  EXPECT_EQ(audio->stats().voices_busy, 0);
  EXPECT_FALSE(audio->source_valid(SourceId{}));
  // An index far beyond the sources created must read as invalid too.
  EXPECT_FALSE(audio->source_valid(SourceId{1000, 1}));
}

// The backend's name becomes the end of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Audio, AudioBackendTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
