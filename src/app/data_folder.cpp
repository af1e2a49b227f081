/*
 * Finds the folder for a run's saves, makes it, and holds a lock on a file inside it for as long
 * as the DataFolder lives. open returns early when the folder cannot be made, and it reports a run
 * that must not start through refusal rather than by failing, so its caller has to look there
 * before going on. Moving hands over the lock's descriptor, which leaves one object to close it.
 */
#include "app/data_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace reef::app {

std::filesystem::path data_folder(const std::string& override_dir) {
  if (!override_dir.empty()) return override_dir;
  // An empty variable counts as unset, since a path built on it would be relative to the working
  // folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "reefstrike";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "reefstrike";
  return std::filesystem::current_path() / "reefstrike-data";
}

DataFolder::~DataFolder() {
  if (lock_fd_ >= 0) close(lock_fd_);  // closing releases the lock
}

// The source is left with -1, so its destructor does not close the descriptor now held here.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)),
      usable_(other.usable_),
      refusal_(std::move(other.refusal_)),
      lock_fd_(std::exchange(other.lock_fd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
  if (this != &other) {
    // Overwriting the descriptor without closing it would keep the old folder locked.
    if (lock_fd_ >= 0) close(lock_fd_);
    path_ = std::move(other.path_);
    usable_ = other.usable_;
    refusal_ = std::move(other.refusal_);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
  }
  return *this;
}

DataFolder DataFolder::open(const std::string& override_dir, Log& log) {
  DataFolder d;
  d.path_ = data_folder(override_dir);
  std::error_code ec;
  std::filesystem::create_directories(d.path_, ec);
  if (ec || !std::filesystem::is_directory(d.path_, ec)) {
    const std::string why = ec ? ec.message() : "not a folder";
    if (!override_dir.empty()) {
      d.refusal_ = "reefstrike: --data-dir " + d.path_.string() + " cannot be used: " + why;
    } else {
      log.warn("cannot make the data folder {} ({}): settings and progress are kept in memory this run",
               d.path_.string(), why);
    }
    return d;
  }
  d.usable_ = true;
  const std::string lock = (d.path_ / "reefstrike.lock").string();
  d.lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder that can only be read is still read (the save says so itself); a lock that cannot
  // even be opened there guards nothing worth refusing for.
  if (d.lock_fd_ < 0) d.lock_fd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other game
  // to end.
  if (d.lock_fd_ >= 0 && flock(d.lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      d.refusal_ = "reefstrike: another game is running on the data folder " + d.path_.string() +
                   " (use --data-dir to run a second one apart)";
    else
      log.warn("cannot lock the data folder {}: {}", d.path_.string(), std::strerror(errno));
  }
  return d;
}

}  // namespace reef::app
