/*
 * Turns a Tone into an audio file through libsndfile, reads recordings back, and measures sample
 * vectors with plain arithmetic. Writing fills one interleaved buffer and hands it over whole;
 * reading does the reverse and splits the frames into the left and right vectors that the
 * measuring functions take one at a time. Nothing is kept between calls, and a file libsndfile
 * cannot open ends in std::runtime_error.
 */
#include "audio_test_files.hpp"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace reef::test {

void write_tone(const std::filesystem::path& file, const Tone& tone) {
  SF_INFO info{};
  info.samplerate = tone.sample_rate;
  info.channels = tone.channels;
  switch (tone.format) {
    case ToneFormat::Wav16: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
    case ToneFormat::WavFloat: info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT; break;
    case ToneFormat::OggVorbis: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
  }
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!f)
    throw std::runtime_error(std::string("cannot write ") + file.string() + ": " + sf_strerror(nullptr));
  // Rounded to the nearest whole frame: the default 0.25 s at 22050 Hz is 5512.5, so 5513 frames
  // are written.
  auto frames = static_cast<size_t>(std::lround(tone.seconds * tone.sample_rate));
  std::vector<float> samples(frames * tone.channels);
  for (size_t i = 0; i < frames; ++i) {
    float v = tone.amplitude * std::sin(2 * 3.14159265f * tone.hz * i / tone.sample_rate);
    for (int c = 0; c < tone.channels; ++c) samples[i * tone.channels + c] = v;
  }
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(frames));
  sf_close(f);
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

Recording read_recording(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) throw std::runtime_error("cannot read " + file.string() + ": " + sf_strerror(nullptr));
  std::vector<float> all(static_cast<size_t>(info.frames * info.channels));
  // The count really read, not info.frames, bounds the copy below, so a file that ends early adds
  // no trailing zeros.
  sf_count_t frames = sf_readf_float(f, all.data(), info.frames);
  sf_close(f);
  Recording r;
  r.sample_rate = info.samplerate;
  for (sf_count_t i = 0; i < frames; ++i) {
    r.left.push_back(all[i * info.channels]);
    r.right.push_back(all[i * info.channels + (info.channels > 1 ? 1 : 0)]);
  }
  return r;
}

float rms(const std::vector<float>& signal) {
  if (signal.empty()) return 0;
  double sum = 0;
  for (float v : signal) sum += double(v) * v;
  return static_cast<float>(std::sqrt(sum / signal.size()));
}

float peak(const std::vector<float>& signal) {
  float p = 0;
  for (float v : signal) p = std::max(p, std::abs(v));
  return p;
}

float tone_hz(const std::vector<float>& signal, int sample_rate) {
  float top = peak(signal);
  if (top < 1e-4f) return 0;
  auto loud = [&](float v) { return std::abs(v) > top * 0.1f; };
  auto first = std::find_if(signal.begin(), signal.end(), loud) - signal.begin();
  // One past the last loud sample. The peak check above guarantees that both searches find one.
  auto last = signal.rend() - std::find_if(signal.rbegin(), signal.rend(), loud);
  // Count whole periods between the first and the last rising crossing inside the loud part.
  long first_rise = -1, last_rise = -1, rises = 0;
  for (long i = first + 1; i < last; ++i) {
    if (signal[i - 1] < 0 && signal[i] >= 0) {
      if (first_rise < 0) first_rise = i;
      last_rise = i;
      ++rises;
    }
  }
  // A single crossing spans no whole period, and the division below would be by zero.
  if (rises < 2) return 0;
  // N crossings enclose N - 1 periods: 111 rises spread over 11000 samples at 44100 Hz give 110 *
  // 44100 / 11000 = 441 Hz.
  return static_cast<float>(rises - 1) * sample_rate / static_cast<float>(last_rise - first_rise);
}

}  // namespace reef::test
