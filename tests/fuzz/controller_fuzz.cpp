// Arbitrary bytes as an animation controller file: a fault naming the place, or a controller.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/anim/controller_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reef::ControllerRead read = reef::parse_controller(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.controller.json");
  if (read.controller ? !read.error.empty() : read.error.empty()) std::abort();
  return 0;
}
