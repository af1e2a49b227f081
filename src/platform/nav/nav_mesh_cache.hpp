#pragma once
// Built meshes by cache key: one entry per key holding the hash it was built from, so a changed
// level replaces its old entry instead of piling up. Backed by files when a folder is given.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/nav/nav_mesh_data.hpp"
#include "platform/nav/navigation.hpp"

namespace reef {

class NavMeshCache {
 public:
  // The stored build of exactly this key and hash, looked up in memory and then in `dir` (when not
  // empty); null on a miss. `source` says where it was found.
  const NavMeshData* find(const std::string& key, uint64_t hash, const std::filesystem::path& dir, Log& log,
                          NavMeshSource& source);
  // Keeps a fresh build, and writes it to `dir` when one is given.
  const NavMeshData& store(const std::string& key, uint64_t hash, NavMeshData data,
                           const std::filesystem::path& dir, Log& log);
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    uint64_t hash = 0;
    NavMeshData data;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace reef
