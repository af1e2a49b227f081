#pragma once
// The folder of the saves, the log and the pictures, and the lock that keeps a second game off it.
#include <filesystem>
#include <string>

#include "platform/base/log.hpp"

namespace reef::app {

// `override` if given, else $XDG_DATA_HOME/reefstrike, else ~/.local/share/reefstrike.
std::filesystem::path data_folder(const std::string& override_dir);

// The data folder of one run, held for the run's length.
class DataFolder {
 public:
  DataFolder() = default;
  ~DataFolder();
  DataFolder(DataFolder&& other) noexcept;
  DataFolder& operator=(DataFolder&& other) noexcept;
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // False when the folder could not be made: this run keeps its saves in memory.
  bool usable() const { return usable_; }
  // Set when the run must not start (exit code 2); the line to print.
  const std::string& refusal() const { return refusal_; }

  // Makes the folder and takes its lock. An explicit folder (`override_dir`) that cannot be made is
  // refused; the default one falls back to memory with a warning. A folder another game holds is
  // refused: two games writing one save would undo each other's progress.
  static DataFolder open(const std::string& override_dir, Log& log);

 private:
  std::filesystem::path path_;
  bool usable_ = false;
  std::string refusal_;
  int lock_fd_ = -1;
};

}  // namespace reef::app
