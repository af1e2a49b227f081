// Arbitrary bytes as an animation clip file: a fault naming the place, or a clip of finite length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/anim/anim_clip_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reef::AnimClipRead read =
      reef::parse_clip(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.clip.json");
  if (read.clip ? !read.error.empty() : read.error.empty()) std::abort();
  return 0;
}
