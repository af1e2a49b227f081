/*
 * Loads scenes by name or from text and swaps them into the running game. Each load parses a
 * document and hands it to replace_with, which builds the new objects staged and touches the
 * current scene only when the build has no fault. load_scene and load_scene_async merely fill
 * pending_, a single slot that begin_frame works off. Loads by name need the manifest first,
 * because read_scene refuses names that are not in names_. check_scene shares the reading and
 * building but always discards the objects.
 */
#include "platform/scene/scene_manager.hpp"

#include <chrono>
#include <utility>

#include "platform/scene/asset_checks.hpp"
#include "platform/scene/scene_limits.hpp"

namespace reef {

SceneManager* scene_manager(Runtime& runtime) { return runtime.service<SceneManager>(); }

SceneManager::SceneManager(Runtime& runtime, std::filesystem::path assets_root)
    : rt_(runtime), root_(std::move(assets_root)), templates_(std::make_shared<TemplateCache>(root_)) {
  // As a runtime service the cache is also found by instantiate and by the TemplateRef codec, so
  // they share its parsed files with scene builds.
  rt_.set_service<TemplateCache>(templates_);
}

bool SceneManager::load_manifest() {
  std::string text, fault;
  auto file = root_ / "scenes" / "manifest.json";
  if (!read_text_file(file, text, fault)) {
    rt_.log().error("{}", fault);
    return false;
  }
  return load_manifest_text(text, file.string());
}

bool SceneManager::load_manifest_text(std::string_view text, const std::string& label) {
  std::string fault;
  nlohmann::json doc;
  if (!parse_scene_text(text, label, doc, fault)) {
    rt_.log().error("{}", fault);
    return false;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    rt_.log().error("{}: expected {{\"scenes\": [\"Name\", ...]}}", label);
    return false;
  }
  // Names are gathered aside and moved into names_ only after the last one passes, so a bad entry
  // leaves the earlier list as it was.
  std::vector<std::string> names;
  for (auto& n : doc["scenes"]) {
    if (!n.is_string()) {
      rt_.log().error("{}: scene names are texts, got {}", label, brief_json(n));
      return false;
    }
    // read_scene puts the name between "scenes/" and ".json", so a name with ".." parts could
    // point outside that folder.
    if (!is_plain_relative_path(n.get_ref<const std::string&>())) {
      rt_.log().error("{}: scene name {} must be a path inside scenes/, without \"..\"", label,
                      brief_json(n));
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  names_ = std::move(names);
  return true;
}

// A name listed twice gives its first index; an unknown name, or an empty manifest, gives -1.
int SceneManager::build_index_of(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::load_scene(std::string_view name) {
  pending_ = std::make_shared<SceneLoad>(SceneLoad{std::string(name)});
  pending_started_ = true;  // a plain load needs no building frame
}

void SceneManager::load_scene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(names_.size())) {
    rt_.log().error("no scene with build index {} (the manifest lists {})", build_index, names_.size());
    return;
  }
  load_scene(names_[build_index]);
}

std::shared_ptr<SceneLoad> SceneManager::load_scene_async(std::string_view name) {
  // The caller shares this object with begin_frame and can poll it: progress goes from 0 to 0.9
  // once the file is read, then to 1.
  pending_ = std::make_shared<SceneLoad>(SceneLoad{std::string(name)});
  pending_started_ = false;
  return pending_;
}

void SceneManager::reload_scene() { load_scene(current_); }

bool SceneManager::read_scene(std::string_view name, nlohmann::json& doc, std::string& label,
                              std::vector<std::string>& faults) {
  if (build_index_of(name) < 0) {
    faults.push_back("no scene named \"" + std::string(name) + "\" in the manifest");
    return false;
  }
  label = "scenes/" + std::string(name) + ".json";
  auto file = resolve_asset(root_, label);
  if (!file) {
    faults.push_back(label + ": missing, or outside the assets folder");
    return false;
  }
  std::string text, fault;
  // Parsing runs only if reading worked, so fault holds the message of whichever step failed.
  if (!read_text_file(*file, text, fault) || !parse_scene_text(text, label, doc, fault)) {
    faults.push_back(fault);
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects")) {
    faults.push_back(label + ": a scene holds {\"objects\": [...]}");
    return false;
  }
  return true;
}

bool SceneManager::replace_with(const nlohmann::json& doc, const std::string& label,
                                const std::string& name) {
  const auto started = std::chrono::steady_clock::now();
  BuildResult r = build_objects(rt_, doc["objects"], BuildOptions{root_, label, templates_.get()});
  for (auto& w : r.warnings) rt_.log().warn("{}", w);
  if (!r.ok()) {
    for (auto& f : r.faults) rt_.log().error("{}", f);
    rt_.log().error("scene \"{}\" was not loaded: {} fault(s)", name, r.faults.size());
    rt_.discard_staged(r.roots);
    return false;
  }
  // The old scene goes only now, after a clean build, so a faulty file leaves it running. The
  // name, the load count and the level mark are set before the commit, so whatever the commit runs
  // already sees the new scene's values.
  rt_.unload_scene();
  const std::string previous = std::exchange(current_, name);
  ++load_count_;
  rt_.mark_level_loaded();
  rt_.commit_staged(r.roots);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  rt_.log().debug("scene \"{}\" loaded in {:.1f} ms ({} objects){}", name, ms, rt_.object_count(),
                  previous.empty() ? std::string() : ", after \"" + previous + "\"");
  return true;
}

bool SceneManager::load_now(std::string_view name) {
  nlohmann::json doc;
  std::string label;
  std::vector<std::string> faults;
  if (!read_scene(name, doc, label, faults)) {
    for (auto& f : faults) rt_.log().error("{}", f);
    return false;
  }
  return replace_with(doc, label, std::string(name));
}

bool SceneManager::load_text_now(std::string_view text, const std::string& name) {
  nlohmann::json doc;
  std::string fault;
  if (!parse_scene_text(text, name, doc, fault)) {
    rt_.log().error("{}", fault);
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects")) {
    rt_.log().error("{}: a scene holds {{\"objects\": [...]}}", name);
    return false;
  }
  return replace_with(doc, name, name);
}

std::vector<std::string> SceneManager::check_scene(std::string_view name) {
  nlohmann::json doc;
  std::string label;
  std::vector<std::string> faults;
  if (!read_scene(name, doc, label, faults)) return faults;
  BuildResult r =
      build_objects(rt_, doc["objects"], BuildOptions{root_, label, templates_.get(), /*check_data=*/true});
  rt_.discard_staged(r.roots);
  // Warnings are returned as faults here, while replace_with only logs them and loads the scene
  // anyway.
  r.faults.insert(r.faults.end(), r.warnings.begin(), r.warnings.end());
  add_asset_faults(r.assets, r.faults);
  return r.faults;
}

void SceneManager::begin_frame(Runtime&) {
  if (!pending_) return;
  auto load = pending_;
  if (!pending_started_) {
    // First frame of an asynchronous load: read and check the file; replace on the next frame.
    std::vector<std::string> faults;
    if (!read_scene(load->name, pending_doc_, pending_label_, faults)) {
      for (auto& f : faults) rt_.log().error("{}", f);
      pending_.reset();
      // Both flags are set so that a caller waiting on done stops waiting; the current scene has
      // not been touched.
      load->failed = load->done = true;
      return;
    }
    load->progress = 0.9f;
    pending_started_ = true;
    return;
  }
  // The slot is emptied before the replacement, so a load requested while the new scene is being
  // put in place stays there for the next frame instead of being wiped afterwards. The local
  // pointer keeps this load's state alive until its result is written.
  pending_.reset();
  bool ok;
  if (!pending_doc_.is_null()) {
    ok = replace_with(pending_doc_, pending_label_, load->name);
    pending_doc_ = nullptr;
  } else {
    ok = load_now(load->name);
  }
  load->progress = 1;
  load->failed = !ok;
  load->done = true;
}

}  // namespace reef
