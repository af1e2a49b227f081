#pragma once
// What fuzz targets share: a silent log, and a scratch file for parsers that read from a path (one
// folder per process, in memory (/dev/shm) where the machine has it, rewritten with every input).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.hpp"

namespace reef::fuzz {

inline Log& quiet_log() {
  static Log log;
  static const bool quiet = (log.set_stderr(false), true);
  (void)quiet;
  return log;
}

// Made on first use, removed when the fuzzer exits normally.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    path = base / ("reef-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline const std::filesystem::path& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path scratch_file(const std::string& name, const uint8_t* data, size_t size) {
  auto file = scratch_folder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  return file;
}

}  // namespace reef::fuzz
