#pragma once
// Checks every scene of the manifest and every template under assets/templates/ without running
// any of them; returns every fault found.
#include <filesystem>
#include <string>
#include <vector>

namespace reef {

std::vector<std::string> validate_assets(const std::filesystem::path& assets_root);

}  // namespace reef
