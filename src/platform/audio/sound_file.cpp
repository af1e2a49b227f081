/*
 * Turns sound files into header facts or 16-bit samples through libsndfile. Both public functions
 * open the file with open_clip(), which refuses what is missing, undecodable or has an implausible
 * header. clip_decode() then reads float chunks, converts them with append_frames() and checks the
 * length as it goes. Failures come back as text in the result's error, not as exceptions from
 * these checks.
 */
#include "platform/audio/sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

namespace reef {

namespace {

// Rates outside this range are a damaged header, not a real recording.
constexpr int kMaxSampleRate = 768000;
constexpr sf_count_t kChunkFrames = 4096;

struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// Opens `file` for reading; null and `error` set when it is missing or not decodable audio.
SndfilePtr open_clip(const std::filesystem::path& file, SF_INFO& info, std::string& error) {
  // The error_code overloads don't throw; a path that can't be queried is reported as missing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = "no such file";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a regular file";
    return nullptr;
  }
  // libsndfile expects a zeroed SF_INFO when opening for reading.
  info = {};
  SndfilePtr f(sf_open(file.c_str(), SFM_READ, &info));
  if (!f) {
    error = std::string("not audio that libsndfile decodes (expected WAV or Ogg Vorbis): ") +
            sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1 || info.samplerate > kMaxSampleRate) {
    error = "damaged header (channels " + std::to_string(info.channels) + ", rate " +
            std::to_string(info.samplerate) + ")";
    return nullptr;
  }
  return f;
}

// Clamped before scaling, as decoded floats can pass full scale: 1.5 becomes 32767 instead of
// overflowing int16_t, and -1 becomes -32767.
int16_t to_int16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Appends `frames` frames of `in` to `out`, keeping mono and stereo and mixing wider files to mono.
void append_frames(const std::vector<float>& in, sf_count_t frames, int channels, std::vector<int16_t>& out) {
  if (channels <= 2) {
    for (sf_count_t i = 0; i < frames * channels; ++i) out.push_back(to_int16(in[i]));
    return;
  }
  for (sf_count_t f = 0; f < frames; ++f) {
    // The average, not the sum, keeps the mix in range: 0.6, 0.3 and 0 give 0.3.
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[f * channels + c];
    out.push_back(to_int16(sum / static_cast<float>(channels)));
  }
}

}  // namespace

ClipRead<ClipInfo> clip_read_info(const std::filesystem::path& file) {
  ClipRead<ClipInfo> result;
  SF_INFO info;
  SndfilePtr f = open_clip(file, info, result.error);
  if (!f) return result;
  if (info.frames <= 0) {
    result.error = "holds no samples";
    return result;
  }
  result.value = {info.channels, info.samplerate, static_cast<int64_t>(info.frames)};
  return result;
}

ClipRead<ClipPcm> clip_decode(const std::filesystem::path& file, float max_seconds) {
  ClipRead<ClipPcm> result;
  SF_INFO info;
  SndfilePtr f = open_clip(file, info, result.error);
  if (!f) return result;

  ClipPcm& pcm = result.value;
  pcm.channels = info.channels <= 2 ? info.channels : 1;
  pcm.sample_rate = info.samplerate;
  // Worked out in double because a float can't hold every frame count this large: 900 s at 44100
  // is 39,690,000 frames.
  const auto max_frames = static_cast<sf_count_t>(static_cast<double>(max_seconds) * info.samplerate);
  // Grown as frames arrive: the header's frame count may be damaged, so it only sizes the first guess.
  pcm.samples.reserve(static_cast<size_t>(std::clamp<sf_count_t>(info.frames, 0, max_frames) * pcm.channels));

  std::vector<float> chunk(static_cast<size_t>(kChunkFrames * info.channels));
  sf_count_t total = 0;
  for (;;) {
    sf_count_t got = sf_readf_float(f.get(), chunk.data(), kChunkFrames);
    if (got <= 0) break;
    total += got;
    // Checked before the chunk is appended, so the samples never outgrow the limit whatever the
    // header claimed.
    if (total > max_frames) {
      result.error = "longer than " + std::to_string(static_cast<int>(max_seconds)) + " s";
      pcm.samples.clear();
      return result;
    }
    append_frames(chunk, got, info.channels, pcm.samples);
  }
  // A read returns 0 both at the end and on an error, so the error is asked for here; samples
  // decoded before it are dropped.
  if (sf_error(f.get()) != SF_ERR_NO_ERROR) {
    result.error = std::string("damaged data: ") + sf_strerror(f.get());
    pcm.samples.clear();
    return result;
  }
  if (total == 0) result.error = "holds no samples";
  return result;
}

}  // namespace reef
