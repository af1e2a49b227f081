#pragma once
// Files for the audio tests: generated tones, and reading back what OpenAL Soft's wave-writer
// driver wrote. Scratch folders are the kit's TempDir.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/temp_dir.hpp"

namespace reef::test {

enum class ToneFormat { Wav16, WavFloat, OggVorbis };

struct Tone {
  float hz = 440;
  float seconds = 0.25f;
  int sample_rate = 22050;
  int channels = 1;
  float amplitude = 0.5f;
  ToneFormat format = ToneFormat::Wav16;
};

// Writes a sine tone with libsndfile; every channel carries the same wave.
void write_tone(const std::filesystem::path& file, const Tone& tone);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

// A stereo (or mono) recording read back with libsndfile.
struct Recording {
  int sample_rate = 0;
  std::vector<float> left, right;  // right equals left for a mono file
};
Recording read_recording(const std::filesystem::path& file);

// Root mean square level of the whole signal.
float rms(const std::vector<float>& signal);
// Largest magnitude of any sample.
float peak(const std::vector<float>& signal);
// Frequency of a pure tone, counted from rising zero crossings between the first and last sample
// louder than a tenth of the peak; 0 for silence.
float tone_hz(const std::vector<float>& signal, int sample_rate);

}  // namespace reef::test
