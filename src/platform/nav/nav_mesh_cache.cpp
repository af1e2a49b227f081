/*
 * Looks a build up in memory, then on disk, and keeps a disk hit in memory so the next lookup
 * skips the file. Results point into the map entry: storing under the same key overwrites what
 * they show, and clearing the cache ends them.
 */
#include "platform/nav/nav_mesh_cache.hpp"

#include "platform/nav/nav_mesh_file.hpp"

namespace reef {

const NavMeshData* NavMeshCache::find(const std::string& key, uint64_t hash, const std::filesystem::path& dir,
                                      Log& log, NavMeshSource& source) {
  if (auto it = entries_.find(key); it != entries_.end() && it->second.hash == hash) {
    source = NavMeshSource::MemoryCache;
    return &it->second.data;
  }
  if (dir.empty()) return nullptr;
  std::optional<NavMeshData> loaded = nav_mesh_file_read(nav_mesh_file_path(dir, key, hash), key, hash, log);
  if (!loaded) return nullptr;
  source = NavMeshSource::DiskCache;
  Entry& e = entries_[key];
  e = {hash, std::move(*loaded)};
  return &e.data;
}

const NavMeshData& NavMeshCache::store(const std::string& key, uint64_t hash, NavMeshData data,
                                       const std::filesystem::path& dir, Log& log) {
  Entry& e = entries_[key];
  e = {hash, std::move(data)};
  // The result is ignored because the memory entry already serves; a failed write costs a rebuild
  // later.
  if (!dir.empty()) nav_mesh_file_write(nav_mesh_file_path(dir, key, hash), key, hash, e.data, log);
  return e.data;
}

}  // namespace reef
