#pragma once
// How the real audio service is set up.
#include <filesystem>
#include <string>

namespace reef {

struct AudioConfig {
  std::string device{};                // OpenAL device name; empty: the system's default
  std::filesystem::path asset_root{};  // clip paths resolve under it; empty: paths used as given
  int voice_count = 32;                // voices shared by one-shots and positional clips (1..128)
};

}  // namespace reef
