// Arbitrary bytes as the settings file: faults are logged, every value ends inside its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/settings.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reef::Log& log = reef::fuzz::quiet_log();
  reef::app::Settings s = reef::app::parse_settings(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml", log);
  if (!(s.fixed_delta_time >= 0.001f && s.headless_frame_time > 0 && std::isfinite(s.maximum_delta_time) &&
        s.window_width >= 16 && s.window_height >= 16))
    std::abort();
  return 0;
}
