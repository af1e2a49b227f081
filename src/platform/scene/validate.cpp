/*
 * Gathers the faults of the manifest, the listed scenes and the template files into one list.
 * Scenes go through check_scene, and each template is built as a one-object scene and discarded.
 * Errors that building only logs are picked up from the captured log after each item, so the log
 * must be captured and cleared before the first check.
 */
#include "platform/scene/validate.hpp"

#include <algorithm>

#include "platform/scene/asset_checks.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef {

std::vector<std::string> validate_assets(Runtime& rt, SceneManager& scenes) {
  std::vector<std::string> faults;
  const std::filesystem::path& assets_root = scenes.assets_root();
  SceneManager* manager = &scenes;
  rt.log().set_capture(true);
  rt.log().clear_captured();
  if (!manager->load_manifest()) {
    for (auto& l : rt.log().captured()) faults.push_back(l.text);
    return faults;
  }
  // What building logs as an error (an asset read while building, such as an animation clip) is a
  // fault too.
  auto take_logged_errors = [&] {
    for (auto& l : rt.log().captured())
      if (l.level == LogLevel::Error) faults.push_back(l.text);
    rt.log().clear_captured();
  };
  for (auto& name : manager->scene_names()) {
    for (auto& f : manager->check_scene(name)) faults.push_back(f);
    take_logged_errors();
  }

  std::vector<std::filesystem::path> templates;
  std::error_code ec;
  auto dir = assets_root / "templates";
  if (std::filesystem::is_directory(dir, ec))
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") templates.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(templates.begin(), templates.end());
  for (auto& file : templates) {
    // The generic form uses forward slashes on every platform, as in "templates/x.json", the way
    // scene data writes template paths.
    auto rel = std::filesystem::relative(file, assets_root, ec).generic_string();
    nlohmann::json copy = nlohmann::json::array({{{"template", rel}}});
    BuildResult r =
        build_objects(rt, copy, BuildOptions{assets_root, rel, &manager->templates(), /*check_data=*/true});
    rt.discard_staged(r.roots);
    for (auto& f : r.faults) faults.push_back(f);
    for (auto& w : r.warnings) faults.push_back(w);
    add_asset_faults(r.assets, faults);
    take_logged_errors();
  }
  // Faults found through several files are reported once.
  std::vector<std::string> unique;
  // A linear search instead of a set keeps the faults in the order they were found.
  for (auto& f : faults)
    if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
  return unique;
}

}  // namespace reef
