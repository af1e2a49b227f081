// Arbitrary bytes as a model file (.glb when they start like one, else .gltf), with pictures
// capped as the renderer caps them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.hpp"
#include "platform/render/gltf_model.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  auto file = reef::fuzz::scratch_file(binary ? "model.glb" : "model.gltf", data, size);
  reef::render::gltf_load(file.string(),
                          reef::render::ImageLimits{.max_bytes = 1 << 20, .max_dimension = 1024});
  return 0;
}
