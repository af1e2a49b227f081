#pragma once
// Turns a clip path from scene data into the file to open, without letting it leave the assets.
#include <filesystem>
#include <string>
#include <string_view>

namespace reef {

struct ClipFile {
  std::filesystem::path file;
  std::string error;  // empty when `file` may be opened
};

// With an empty `root` the path is used as given (tools, tests with their own folders). With a
// root, `path` must be relative and stay inside it: absolute paths and ".." that climb out are
// refused. Empty paths and paths holding a NUL byte are always refused.
ClipFile clip_resolve_path(const std::filesystem::path& root, std::string_view path);

}  // namespace reef
