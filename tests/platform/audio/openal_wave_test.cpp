// The OpenAL backend really makes sound: each case plays a generated tone through OpenAL Soft's
// wave-writer driver and reads back the file it wrote, checking the pitch heard and which ear
// hears it. Its own program, because OpenAL Soft reads its driver and config once per process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "audio_test_files.hpp"
#include "platform/audio/audio_factory.hpp"

using namespace reef;

namespace {

enum class Ear { Centre, Right, Left, Silent };

struct WaveCase {
  const char* name;
  // Starts the tone (440 Hz, 0.25 s) and gives the source it plays on, if any.
  std::function<SourceId(AudioService&, ClipId)> play;
  float hz;  // expected at the output
  Ear ear;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

const WaveCase kCases[] = {
    {"FlatSourcePlaysTheToneInBothEars",
     [](AudioService& a, ClipId tone) {
       // A non-spatial source ignores its position.
       SourceId s = a.source_create({.clip = tone, .spatial = false, .position = {5, 0, 0}});
       a.source_play(s);
       return s;
     },
     440, Ear::Centre},
    {"PitchTwoPlaysAnOctaveUp",
     [](AudioService& a, ClipId tone) {
       SourceId s = a.source_create({.clip = tone, .pitch = 2, .spatial = false});
       a.source_play(s);
       return s;
     },
     880, Ear::Centre},
    {"OneShotOnAFlatSourcePlaysTheTone",
     [](AudioService& a, ClipId tone) {
       SourceId s = a.source_create({.spatial = false});
       a.source_play_one_shot(s, tone);
       return s;
     },
     440, Ear::Centre},
    {"ClipToTheRightIsHeardOnTheRight",
     [](AudioService& a, ClipId tone) {
       a.clip_play_at(tone, {1, 0, 0});
       return SourceId{};
     },
     440, Ear::Right},
    {"ListenerTurnedRightHearsForwardOnTheLeft",
     [](AudioService& a, ClipId tone) {
       // Facing +X after a positive yaw, the world's +Z lies to the listener's left.
       a.listener_set_pose({{0, 0, 0}, Quat::euler(0, 90, 0)});
       SourceId s = a.source_create({.clip = tone, .position = {0, 0, 1}});
       a.source_play(s);
       return s;
     },
     440, Ear::Left},
    {"ListenerMovedPastTheSourceHearsItBehindOnTheRight",
     [](AudioService& a, ClipId tone) {
       // The ears at (0,0,10) facing -Z: a sound at (-1,0,10) is on their right.
       a.listener_set_pose({{0, 0, 10}, Quat::euler(0, 180, 0)});
       SourceId s = a.source_create({.clip = tone, .position = {-1, 0, 10}});
       a.source_play(s);
       return s;
     },
     440, Ear::Right},
    {"MasterVolumeZeroIsSilent",
     [](AudioService& a, ClipId tone) {
       a.master_set_volume(0);
       SourceId s = a.source_create({.clip = tone, .spatial = false});
       a.source_play(s);
       return s;
     },
     0, Ear::Silent},
};

// The wave writer's folder and output file, made once per process before the first OpenAL call:
// OpenAL Soft reads its driver and config only once.
struct WaveOutput {
  WaveOutput() {
    std::filesystem::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\nchannels = stereo\nfrequency = 44100\nhrtf = false\n"
                        << "[wave]\nfile = " << file.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  reef::testing::TempDir dir;
  std::filesystem::path file = dir / "out.wav";
};

const WaveOutput& wave_output() {
  static const WaveOutput output;
  return output;
}

class OpenAlAudioWaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wave_output(); }

  // Plays the case to its end and returns what the driver wrote.
  reef::test::Recording play(const WaveCase& c) {
    Log log;
    log.set_stderr(false);
    log.set_capture(true);
    auto tone_file = wave_output().dir / "tone.wav";
    reef::test::write_tone(tone_file, {.hz = 440, .seconds = 0.25f});
    {
      auto audio = create_audio(log);
      EXPECT_EQ(log.count(LogLevel::Error), 0) << "the wave writer did not open";
      ClipId tone = audio->clip_load(tone_file.string());
      EXPECT_FALSE(tone.empty());
      SourceId source = c.play(*audio, tone);
      // The driver mixes in real time; wait for the tone to end, not for a set time.
      auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < give_up) {
        audio->update();
        if (!audio->source_is_playing(source) && audio->stats().voices_busy == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      // Closing the device finishes the file.
    }
    EXPECT_EQ(log.count(LogLevel::Warn), 0) << "no OpenAL error was reported";
    return reef::test::read_recording(wave_output().file);
  }
};

class OpenAlAudioWaveCaseTest : public OpenAlAudioWaveTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(OpenAlAudioWaveCaseTest, ToneReachesTheOutput) {
  const WaveCase& c = GetParam();
  reef::test::Recording out = play(c);
  ASSERT_EQ(out.sample_rate, 44100);
  ASSERT_GT(out.left.size(), 4410u) << "the driver wrote less than 0.1 s";
  float left = reef::test::rms(out.left), right = reef::test::rms(out.right);
  std::vector<float> both(out.left.size());
  for (size_t i = 0; i < both.size(); ++i) both[i] = out.left[i] + out.right[i];

  switch (c.ear) {
    case Ear::Silent: EXPECT_LT(std::max(left, right), 1e-4f); return;
    case Ear::Centre: EXPECT_NEAR(left, right, 0.1f * std::max(left, right)); break;
    case Ear::Right: EXPECT_GT(right, 2 * left); break;
    case Ear::Left: EXPECT_GT(left, 2 * right); break;
  }
  EXPECT_GT(std::max(left, right), 0.01f) << "the tone is too quiet to be the one played";
  EXPECT_NEAR(reef::test::tone_hz(both, out.sample_rate), c.hz, c.hz * 0.02f);
}

// Loudness, relative to the same tone from a flat source at full volume (or, for placed sounds,
// from one at the near distance): volumes multiply, the mix's groups scale their own sounds,
// distance fades, flat sources do not fade.
TEST_F(OpenAlAudioWaveTest, LevelsFollowVolumesAndDistance) {
  auto loudest = [&](std::function<SourceId(AudioService&, ClipId)> start) {
    reef::test::Recording out = play({"level", std::move(start), 0, Ear::Centre});
    return std::max(reef::test::peak(out.left), reef::test::peak(out.right));
  };
  auto flat = [](float volume, float master, Vec3 position) {
    return [=](AudioService& a, ClipId tone) {
      a.master_set_volume(master);
      SourceId s = a.source_create({.clip = tone, .volume = volume, .spatial = false, .position = position});
      a.source_play(s);
      return s;
    };
  };
  auto placed = [](Vec3 position, float min_distance) {
    return [=](AudioService& a, ClipId tone) {
      SourceId s = a.source_create({.clip = tone, .position = position, .min_distance = min_distance});
      a.source_play(s);
      return s;
    };
  };
  float full = loudest(flat(1, 1, {}));
  ASSERT_GT(full, 0.1f);
  EXPECT_NEAR(loudest(flat(1, 1, {50, 0, 0})) / full, 1.0f, 0.05f)
      << "a flat source does not fade with distance";
  EXPECT_NEAR(loudest(flat(0.5f, 0.5f, {})) / full, 0.25f, 0.03f) << "source and master volumes multiply";

  auto grouped = [](bool music, float effects_volume, float music_volume, bool one_shot) {
    return [=](AudioService& a, ClipId tone) {
      a.mix_set_volume(MixGroup::Effects, effects_volume);
      a.mix_set_volume(MixGroup::Music, music_volume);
      SourceId s = a.source_create({.clip = tone, .spatial = false, .music = music});
      one_shot ? a.source_play_one_shot(s, tone) : a.source_play(s);
      return s;
    };
  };
  EXPECT_NEAR(loudest(grouped(true, 0, 0.5f, false)) / full, 0.5f, 0.05f) << "music in the music group";
  EXPECT_NEAR(loudest(grouped(false, 0.5f, 0, false)) / full, 0.5f, 0.05f)
      << "any other main clip is an effect";
  EXPECT_NEAR(loudest(grouped(true, 0.25f, 1, true)) / full, 0.25f, 0.03f)
      << "a one-shot over music is an effect";
  // Started silent, then the group turned up: the peak shows the change reached the playing sounds.
  auto raised = [](bool one_shot) {
    return [=](AudioService& a, ClipId tone) {
      a.mix_set_volume(one_shot ? MixGroup::Effects : MixGroup::Music, 0);
      SourceId s = a.source_create({.clip = tone, .spatial = false, .music = true});
      one_shot ? a.source_play_one_shot(s, tone, 0.5f) : a.source_play(s);
      a.mix_set_volume(one_shot ? MixGroup::Effects : MixGroup::Music, 1);
      return s;
    };
  };
  EXPECT_NEAR(loudest(raised(false)) / full, 1.0f, 0.05f) << "a playing main clip follows its group";
  EXPECT_NEAR(loudest(raised(true)) / full, 0.5f, 0.05f) << "a playing one-shot follows the effects";

  float near = loudest(placed({1, 0, 0}, 1));
  ASSERT_GT(near, 0.1f);
  EXPECT_NEAR(loudest(placed({3, 0, 0}, 1)) / near, 1.0f / 3, 0.03f) << "inverse-distance fading";
  EXPECT_NEAR(loudest(placed({3, 0, 0}, 4)) / near, 1.0f, 0.05f) << "full volume inside the near distance";
  auto placed_effect = [](AudioService& a, ClipId tone) {
    a.mix_set_volume(MixGroup::Effects, 0.5f);
    a.clip_play_at(tone, {1, 0, 0});
    return SourceId{};
  };
  EXPECT_NEAR(loudest(placed_effect) / near, 0.5f, 0.05f) << "a positional clip is an effect";
}

INSTANTIATE_TEST_SUITE_P(Audio, OpenAlAudioWaveCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
