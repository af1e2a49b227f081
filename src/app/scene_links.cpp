/*
 * Gathers the manifest's scene names, the parsed scenes and the links between them into one Assets
 * record, from which both public functions answer. The links are picked up while each scene or
 * template is read, by walking its object tree and looking at component types. File faults are
 * collected as text, so one unreadable scene does not keep the others from being checked. Nothing
 * is kept between calls: each one reads the files again.
 */
#include "app/scene_links.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/scene/scene_builder.hpp"

namespace reef::app {

namespace {

namespace fs = std::filesystem;

// On failure exactly one fault is added, from whichever of the two steps failed; parsing is not
// tried on a file that could not be read.
bool read_data(const fs::path& file, const std::string& label, nlohmann::json& out,
               std::vector<std::string>& faults) {
  std::string text, fault;
  if (!read_text_file(file, text, fault) || !parse_scene_text(text, label, out, fault)) {
    faults.push_back(fault);
    return false;
  }
  return true;
}

// Calls `fn` with every component of the object tree below `node` (objects, templates' objects).
void each_component(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& fn) {
  // Taking arrays here lets the keys followed below hold either one node or a list of them.
  if (node.is_array()) {
    for (const auto& n : node) each_component(n, fn);
    return;
  }
  if (!node.is_object()) return;
  if (auto c = node.find("components"); c != node.end() && c->is_array())
    for (const auto& component : *c)
      if (component.is_object()) fn(component);
  for (const char* key : {"objects", "object", "children"})
    if (auto k = node.find(key); k != node.end()) each_component(*k, fn);
}

// A missing field and one that is not a string both read as empty text, so callers can compare
// without checking the kind first.
std::string text_of(const nlohmann::json& c, const char* field) {
  auto f = c.find(field);
  return f != c.end() && f->is_string() ? f->get<std::string>() : std::string();
}

// Mission n sits at index n - 1 of `missions`.
struct Links {
  std::vector<std::pair<std::string, std::string>> loads;  // (where, scene)
  std::vector<std::string> missions;                       // the menu's ref_sceneList
};

void collect(const nlohmann::json& data, const std::string& label, Links& links) {
  each_component(data, [&](const nlohmann::json& c) {
    const std::string type = text_of(c, "type");
    // These two types have their target scene fixed here, not read from the component's data, so a
    // renamed menu scene must be changed here too.
    if (type == "Splash_settings") links.loads.emplace_back(label + ": Splash_settings", "Main_MenuS");
    if (type == "Splash_settings1") links.loads.emplace_back(label + ": Splash_settings1", "Main_MenuS 1");
    if (type != "loadingScene") return;
    // A gameplay loading screen has the single target next_Scene; any other is treated as the
    // menu's, with a list of targets.
    if (c.value("isGamePlay", false)) {
      links.loads.emplace_back(label + ": loadingScene.next_Scene", text_of(c, "next_Scene"));
      return;
    }
    auto list = c.find("ref_sceneList");
    if (list == c.end() || !list->is_array()) return;
    // A later list replaces an earlier one here, while `loads` keeps the targets of both.
    links.missions.clear();
    for (size_t i = 0; i < list->size(); ++i) {
      // An element that is not a string stays in the list as empty text, so the missions after it
      // keep their numbers.
      const std::string name = (*list)[i].is_string() ? (*list)[i].get<std::string>() : std::string();
      links.loads.emplace_back(label + ": loadingScene.ref_sceneList[" + std::to_string(i) + "]", name);
      links.missions.push_back(name);
    }
  });
}

// Whether the scene's Scene_Controller has ref_modes element `mission` set.
bool holds_mission(const nlohmann::json& scene, size_t mission) {
  bool found = false;
  each_component(scene, [&](const nlohmann::json& c) {
    if (text_of(c, "type") != "Scene_Controller") return;
    // The mission number is itself the index: mission 1 needs at least two elements, with a string
    // at index 1.
    auto modes = c.find("ref_modes");
    if (modes != c.end() && modes->is_array() && mission < modes->size() && (*modes)[mission].is_string())
      found = true;
  });
  return found;
}

// The manifest's scenes and every link of the scenes and templates.
struct Assets {
  std::vector<std::string> names;
  std::map<std::string, nlohmann::json> scenes;
  Links links;
};

Assets read_assets(const fs::path& assets_root, std::vector<std::string>& faults) {
  Assets a;
  nlohmann::json manifest;
  // Without a list of scenes nothing further is read, templates included.
  if (!read_data(assets_root / "scenes" / "manifest.json", "scenes/manifest.json", manifest, faults) ||
      !manifest.contains("scenes") || !manifest["scenes"].is_array())
    return a;
  for (const auto& n : manifest["scenes"])
    if (n.is_string()) a.names.push_back(n.get<std::string>());
  for (const std::string& name : a.names) {
    const std::string label = "scenes/" + name + ".json";
    if (read_data(assets_root / label, label, a.scenes[name], faults))
      collect(a.scenes[name], label, a.links);
  }
  // With the error code, a missing templates folder gives an empty loop instead of an exception.
  std::error_code ec;
  std::vector<fs::path> templates;
  for (auto& e : fs::recursive_directory_iterator(assets_root / "templates", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") templates.push_back(e.path());
  // Directory order is unspecified; sorting makes the order of faults, and which mission list
  // comes last, the same on each run.
  std::sort(templates.begin(), templates.end());
  for (const fs::path& file : templates) {
    nlohmann::json data;
    const std::string label = fs::relative(file, assets_root, ec).generic_string();
    if (read_data(file, label, data, faults)) collect(data, label, a.links);
  }
  return a;
}

}  // namespace

std::string mission_scene(const fs::path& assets_root, int mission) {
  std::vector<std::string> faults;
  Assets a = read_assets(assets_root, faults);
  // The lower bound is tested before the cast, since a negative number would become a huge size_t.
  // Mission 1 then reads index 0.
  if (mission < 1 || static_cast<size_t>(mission) > a.links.missions.size()) return {};
  return a.links.missions[static_cast<size_t>(mission) - 1];
}

std::vector<std::string> scene_link_faults(const fs::path& assets_root) {
  std::vector<std::string> faults;
  Assets a = read_assets(assets_root, faults);
  const std::vector<std::string>& names = a.names;
  const Links& links = a.links;
  const auto& scenes = a.scenes;
  auto listed = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };

  for (const auto& [where, scene] : links.loads)
    if (!listed(scene)) faults.push_back(where + ": scene \"" + scene + "\" is not in the manifest");
  for (size_t i = 0; i < links.missions.size(); ++i) {
    // A mission scene absent from this map is not in the manifest, which the loop above has
    // already reported.
    auto s = scenes.find(links.missions[i]);
    if (s != scenes.end() && !holds_mission(s->second, i + 1))
      faults.push_back("scenes/" + links.missions[i] + ".json: Scene_Controller.ref_modes has no mission " +
                       std::to_string(i + 1) + ", which the menu loads this scene for");
  }
  return faults;
}

}  // namespace reef::app
