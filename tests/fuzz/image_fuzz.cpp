// Arbitrary bytes through the capped picture decoder: a picture within the caps, or a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/render/pixel_image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const reef::render::ImageLimits limits{.max_bytes = 1 << 20, .max_dimension = 512};
  reef::render::DecodedImage d = reef::render::image_decode({data, size}, limits);
  if (d.image) {
    const auto& i = *d.image;
    if (i.width <= 0 || i.height <= 0 || i.width > 512 || i.height > 512 ||
        i.pixels.size() != size_t(i.width) * size_t(i.height) * size_t(i.channels))
      std::abort();
  } else if (d.error.empty()) {
    std::abort();
  }
  return 0;
}
