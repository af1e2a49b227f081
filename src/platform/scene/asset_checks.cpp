/*
 * Matches the end of a file's name, ignoring case, against the registered checks and remembers the
 * outcome per path, so a file named by many objects is loaded only once.
 */
#include "platform/scene/asset_checks.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace reef {

namespace {

// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
std::vector<std::pair<std::string, AssetCheck>>& checks() {
  static std::vector<std::pair<std::string, AssetCheck>> all;
  return all;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool register_asset_check(std::string suffix, AssetCheck check) {
  checks().emplace_back(lower(std::move(suffix)), std::move(check));
  return true;
}

std::optional<std::string> check_asset(const std::filesystem::path& file) {
  static std::map<std::string, std::optional<std::string>> checked;
  // The normalised path is the key, so "a/./b.png" and "a/b.png" share an entry. It starts empty,
  // which is also the answer when no suffix matches.
  auto [it, added] = checked.try_emplace(file.lexically_normal().string());
  if (!added) return it->second;
  const std::string name = lower(file.filename().string());
  for (auto& [suffix, check] : checks())
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      it->second = check(file);
      break;
    }
  return it->second;
}

void add_asset_faults(const std::vector<std::pair<std::filesystem::path, std::string>>& assets,
                      std::vector<std::string>& faults) {
  for (auto& [file, where] : assets)
    if (auto why = check_asset(file)) faults.push_back(where + ": " + *why);
}

}  // namespace reef
