#include "platform/audio/clip_path.hpp"

namespace reef {

ClipFile clip_resolve_path(const std::filesystem::path& root, std::string_view path) {
  if (path.empty()) return {{}, "empty path"};
  // The C calls below stop at a NUL, which would open a different file than the one named.
  if (path.find('\0') != std::string_view::npos) return {{}, "path holds a NUL byte"};
  std::filesystem::path given{std::string(path)};
  if (root.empty()) return {given, {}};
  if (given.is_absolute() || given.has_root_name() || given.has_root_directory())
    return {{}, "absolute path where a path inside the asset folder was expected"};
  std::filesystem::path normal = given.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") return {{}, "path leaves the asset folder"};
  return {root / normal, {}};
}

}  // namespace reef
