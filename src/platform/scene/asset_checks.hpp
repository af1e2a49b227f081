#pragma once
// Checks of asset files by their kind, for --validate: a service registers how to load its files
// (pictures, sounds, models) so that validation loads every asset a scene names and reports the
// faults a run would log.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reef {

// Why the file cannot be used, or nothing when it loads.
using AssetCheck = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

// Registers `check` for files whose name ends in `suffix` (".png"); from a static initialiser.
bool register_asset_check(std::string suffix, AssetCheck check);
// The check for `file`, run once per file; nothing when it loads or no check knows its kind.
std::optional<std::string> check_asset(const std::filesystem::path& file);
// Checks each file a build named (with where it was named) and adds a fault line for each that fails.
void add_asset_faults(const std::vector<std::pair<std::filesystem::path, std::string>>& assets,
                      std::vector<std::string>& faults);

}  // namespace reef
