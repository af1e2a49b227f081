#include "platform/store/sqlite/move_aside.hpp"

#include <ctime>
#include <system_error>

namespace reef::sqlite {

namespace fs = std::filesystem;

namespace {

std::string local_timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool present(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool taken(const fs::path& base) {
  for (const char* suffix : {"", "-wal", "-shm"})
    if (present(base.string() + suffix)) return true;
  return false;
}

fs::path free_name(const fs::path& file) {
  const std::string stem = file.string() + ".corrupt-" + local_timestamp();
  fs::path candidate = stem;
  for (int n = 2; taken(candidate); ++n) candidate = stem + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::optional<fs::path> move_aside(const fs::path& file, std::string& error) {
  // A folder in the file's place (the data folder passed by mistake, say) is never moved.
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(file, ec).type();
  if (type != fs::file_type::regular && type != fs::file_type::symlink) {
    error = file.string() + " is not a file";
    return std::nullopt;
  }
  const fs::path aside = free_name(file);
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  // A journal left beside a fresh file would be replayed into it, so the companions must go too.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = file.string() + suffix;
    if (!present(companion)) continue;
    fs::rename(companion, aside.string() + suffix, ec);
    if (ec) {
      error = "cannot rename " + companion.string() + " to " + aside.string() + suffix + ": " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace reef::sqlite
