#pragma once
// Reading clip files with libsndfile: WAV, Ogg Vorbis and the other formats it decodes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reef {

// What a clip's header says.
struct ClipInfo {
  int channels = 0;
  int sample_rate = 0;
  int64_t frames = 0;
  float seconds() const { return sample_rate > 0 ? static_cast<float>(frames) / sample_rate : 0.0f; }
};

// Decoded 16-bit samples, interleaved: one channel, or two (left, right). Files with more
// channels are mixed down to one.
struct ClipPcm {
  int channels = 0;
  int sample_rate = 0;
  std::vector<int16_t> samples;
  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float seconds() const { return sample_rate > 0 ? static_cast<float>(frames()) / sample_rate : 0.0f; }
};

// Either a value or the reason there is none (for a log line that also names the file).
template <class T>
struct ClipRead {
  T value;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Longest clip we decode into memory; a header claiming more is refused rather than trusted.
inline constexpr float kMaxClipSeconds = 15 * 60;

// Opens the file and reads its header only: cheap enough for headless runs.
ClipRead<ClipInfo> clip_read_info(const std::filesystem::path& file);

// Decodes the whole file; refused when it holds no samples or is longer than `max_seconds`.
ClipRead<ClipPcm> clip_decode(const std::filesystem::path& file, float max_seconds = kMaxClipSeconds);

}  // namespace reef
