#pragma once
// The clips a backend has loaded, by path. Failed paths are remembered too, so a missing file is
// reported once rather than on every attempt.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_service.hpp"
#include "platform/audio/clip_path.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/base/log.hpp"

namespace reef {

struct ClipEntry {
  std::string path;     // as the caller gave it
  float seconds = 0;    // length at pitch 1
  uint32_t buffer = 0;  // the backend's handle for the samples (an OpenAL buffer), 0 for none
};

class ClipTable {
 public:
  // The clip for `path`: cached, or opened the first time by `open(file)`, which returns a
  // ClipRead<ClipEntry>. A failure logs one error naming the path and why, and gives the empty id.
  template <class Open>
  ClipId load(Log& log, const std::filesystem::path& root, std::string_view path, Open&& open) {
    if (auto known = find(path)) return *known;
    ClipFile where = clip_resolve_path(root, path);
    ClipRead<ClipEntry> read;
    if (where.error.empty())
      read = open(where.file);
    else
      read.error = where.error;
    if (!read.ok()) {
      log.error("audio: cannot load clip \"{}\": {}", path, read.error);
      add_failure(path);
      return {};
    }
    read.value.path = std::string(path);
    return add(std::move(read.value));
  }

  // The id already known for `path` (empty for a path that failed before); nullopt when new.
  std::optional<ClipId> find(std::string_view path) const;
  ClipId add(ClipEntry entry);
  void add_failure(std::string_view path);

  // Null for the empty id and for ids this table did not give.
  const ClipEntry* get(ClipId id) const;
  const std::vector<ClipEntry>& entries() const { return entries_; }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  // Clips are never unloaded, so every id carries generation 1.
  static constexpr uint32_t kGeneration = 1;

  std::vector<ClipEntry> entries_;
  std::unordered_map<std::string, uint32_t> by_path_;
  std::unordered_set<std::string> failed_;
};

}  // namespace reef
