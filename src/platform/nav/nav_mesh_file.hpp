#pragma once
// Cache files for built meshes. The name comes from a cleaned-up key plus the hash, so no key can
// point outside the cache folder; the content carries the full key, the hash and a checksum, and
// anything that does not match is treated as a miss.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/nav/nav_mesh_data.hpp"

namespace reef {

class Log;

std::filesystem::path nav_mesh_file_path(const std::filesystem::path& dir, const std::string& key,
                                         uint64_t hash);

// Writes through a temporary file and a rename, so a crash never leaves half a file behind.
bool nav_mesh_file_write(const std::filesystem::path& path, const std::string& key, uint64_t hash,
                         const NavMeshData& data, Log& log);

// The mesh stored for exactly this key and hash; nullopt when there is no such file, and a warning
// when one exists but is damaged or belongs to another build.
std::optional<NavMeshData> nav_mesh_file_read(const std::filesystem::path& path, const std::string& key,
                                              uint64_t hash, Log& log);

}  // namespace reef
