#pragma once
// Checks on a mesh definition made before anything is built, and the hash the cache keys on.
#include <cstdint>
#include <string>

#include "platform/nav/navigation.hpp"

namespace reef {

// Empty when the definition can be built; otherwise what is wrong with it.
std::string nav_def_problem(const NavMeshDef& def);

// Hash of both triangle soups and every build setting; equal hashes mean the same build.
uint64_t nav_def_hash(const NavMeshDef& def);

}  // namespace reef
