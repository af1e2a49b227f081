// Arbitrary bytes as a sound file: its header, then the samples, refused past ten seconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.hpp"
#include "platform/audio/sound_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = reef::fuzz::scratch_file("sound.wav", data, size);
  auto info = reef::clip_read_info(file);
  auto pcm = reef::clip_decode(file, 10.0f);
  if (pcm.ok() && (pcm.value.seconds() > 10.5f || pcm.value.channels < 1 || pcm.value.channels > 2))
    std::abort();
  (void)info;
  return 0;
}
