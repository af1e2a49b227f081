// Decoding clip files: the samples that reach OpenAL, and files that must be refused.
#include "platform/audio/sound_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_files.hpp"

using namespace reef;
using reef::test::Tone;
using reef::test::ToneFormat;

namespace {

// Largest magnitude over all samples, whichever channel they belong to, in 16-bit units: half of
// full scale is 16384.
int16_t peak(const ClipPcm& pcm) {
  int16_t p = 0;
  for (int16_t s : pcm.samples) p = std::max<int16_t>(p, static_cast<int16_t>(std::abs(s)));
  return p;
}

TEST(AudioClipFile, DecodesToMonoOrStereoSixteenBit) {
  struct Case {
    Tone tone;
    int channels;  // after decoding
  };
  // Mono and stereo keep their channels, while six are mixed down to one. The Vorbis row adds a
  // compressed format and a second sample rate.
  const Case cases[] = {
      {{.channels = 1}, 1},
      {{.channels = 2}, 2},
      {{.channels = 6}, 1},
      {{.sample_rate = 44100, .format = ToneFormat::OggVorbis}, 1},
  };
  reef::testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tone.channels << " channels");
    // The name has no extension, so the format must be recognised from the content. Each case
    // overwrites the same file.
    auto file = dir / "tone";
    reef::test::write_tone(file, c.tone);
    ClipRead<ClipPcm> read = clip_decode(file);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value.channels, c.channels);
    EXPECT_EQ(read.value.sample_rate, c.tone.sample_rate);
    EXPECT_NEAR(read.value.seconds(), c.tone.seconds, 0.005f);
    // Amplitude 0.5 stays 0.5: a mix-down averages channels rather than adding them up.
    EXPECT_NEAR(peak(read.value), 16384, 800);
  }
}

TEST(AudioClipFile, LoudFloatSamplesAreClippedNotWrapped) {
  reef::testing::TempDir dir;
  // Stored as float because 16-bit samples could not carry an amplitude above full scale into the
  // decoder.
  reef::test::write_tone(dir / "loud.wav", {.amplitude = 1.5f, .format = ToneFormat::WavFloat});
  ClipRead<ClipPcm> read = clip_decode(dir / "loud.wav");
  ASSERT_TRUE(read.ok()) << read.error;
  auto [lo, hi] = std::minmax_element(read.value.samples.begin(), read.value.samples.end());
  EXPECT_EQ(*hi, 32767);
  // The limits are symmetric, so the lowest value is -32767 and not -32768. The wave itself moves
  // by about 6200 at most between neighbours, far below the 20000 allowed next, while a wrap would
  // jump by about 65000.
  EXPECT_EQ(*lo, -32767);
  // A wrapped sample would flip sign next to a full-scale one.
  for (size_t i = 1; i < read.value.samples.size(); ++i)
    ASSERT_LT(std::abs(read.value.samples[i] - read.value.samples[i - 1]), 20000) << "at " << i;
}

TEST(AudioClipFile, TooLongClipsAreRefused) {
  reef::testing::TempDir dir;
  reef::test::write_tone(dir / "long.wav", {.seconds = 2});
  // The second argument is the longest length accepted, in seconds. The same file passes with 2.5
  // below, so the limit alone causes the refusal.
  ClipRead<ClipPcm> read = clip_decode(dir / "long.wav", 1.0f);
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.error.find("longer than 1 s"), std::string::npos) << read.error;
  EXPECT_TRUE(read.value.samples.empty());
  EXPECT_TRUE(clip_decode(dir / "long.wav", 2.5f).ok());
}

TEST(AudioClipFile, InfoReadsTheHeaderOnly) {
  reef::testing::TempDir dir;
  reef::test::write_tone(dir / "stereo.wav", {.seconds = 0.5f, .sample_rate = 32000, .channels = 2});
  ClipRead<ClipInfo> info = clip_read_info(dir / "stereo.wav");
  ASSERT_TRUE(info.ok()) << info.error;
  EXPECT_EQ(info.value.channels, 2);
  EXPECT_EQ(info.value.sample_rate, 32000);
  // Frames count once for both channels: 0.5 s * 32000 = 16000.
  EXPECT_EQ(info.value.frames, 16000);
  EXPECT_FLOAT_EQ(info.value.seconds(), 0.5f);
}

}  // namespace
