/*
 * Chooses the assets folder by path arithmetic alone, apart from one check that the settings file
 * exists.
 */
#include "app/assets_folder.hpp"

namespace reef::app {

std::filesystem::path resolve_assets_folder(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(o.config, ec)) return "assets";
  return std::filesystem::path(o.config).parent_path().parent_path();
}

}  // namespace reef::app
