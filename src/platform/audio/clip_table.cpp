/*
 * Keeps loaded clips in a vector whose positions serve as id indices, beside a map from path to
 * index and a set of paths that failed.
 */
#include "platform/audio/clip_table.hpp"

namespace reef {

std::optional<ClipId> ClipTable::find(std::string_view path) const {
  std::string key(path);
  if (auto it = by_path_.find(key); it != by_path_.end()) return ClipId{it->second, kGeneration};
  if (failed_.contains(key)) return ClipId{};
  return std::nullopt;
}

ClipId ClipTable::add(ClipEntry entry) {
  auto index = static_cast<uint32_t>(entries_.size());
  // Must come before the push below, which moves the entry and its path away.
  by_path_.emplace(entry.path, index);
  entries_.push_back(std::move(entry));
  return {index, kGeneration};
}

void ClipTable::add_failure(std::string_view path) { failed_.emplace(path); }

const ClipEntry* ClipTable::get(ClipId id) const {
  if (id.generation != kGeneration || id.index >= entries_.size()) return nullptr;
  return &entries_[id.index];
}

}  // namespace reef
