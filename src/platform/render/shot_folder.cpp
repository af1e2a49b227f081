/*
 * Saves images under rising numbers. The first save scans the folder for the highest number in
 * use; later ones count on from next_, skipping names taken in the meantime. The number moves on
 * only after a successful write, so a failed one leaves it free for the next save.
 */
#include "platform/render/shot_folder.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/base/log.hpp"

namespace reef::render {

namespace {
namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "shot-", kSuffix = ".png";

// The number in "shot-NNNNN.png", or 0 for any other name.
int shot_number(const std::string& name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return 0;
  const char* begin = name.data() + kPrefix.size();
  const char* end = name.data() + name.size() - kSuffix.size();
  int n = 0;
  auto [ptr, ec] = std::from_chars(begin, end, n);
  // The whole middle must be a positive number that fits an int: "shot-00012.png" gives 12, while
  // "shot-12a.png" stops at the a and gives 0.
  return ec == std::errc() && ptr == end && n > 0 ? n : 0;
}

// Pads to five digits but never cuts: 7 gives 00007, 123456 stays whole.
std::string shot_name(int n) { return fmt::format("{}{:05}{}", kPrefix, n, kSuffix); }
}  // namespace

ShotFolder::ShotFolder(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

bool ShotFolder::prepare() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec || !fs::is_directory(folder_)) {
    log_.error("render: cannot make the shots folder {} ({})", folder_, ec ? ec.message() : "not a folder");
    return false;
  }
  int highest = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec))
    highest = std::max(highest, shot_number(entry.path().filename().string()));
  next_ = highest + 1;
  return true;
}

std::optional<std::string> ShotFolder::save(const Image& image) {
  // A failed prepare leaves next_ at 0, so the following save tries the folder again.
  if (next_ == 0 && !prepare()) return std::nullopt;
  std::error_code ec;
  fs::path path = fs::path(folder_) / shot_name(next_);
  while (fs::exists(path, ec)) path = fs::path(folder_) / shot_name(++next_);
  if (!png_write(image, path.string(), log_)) return std::nullopt;
  ++next_;
  return path.string();
}

}  // namespace reef::render
