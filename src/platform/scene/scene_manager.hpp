#pragma once
// Scenes by name. The manifest (assets/scenes/manifest.json, {"scenes": ["Splash", ...]}) lists
// them in build order; scene "X" is the file assets/scenes/X.json, {"objects": [...]}.
//
// A requested load takes effect at the start of the next frame. The new scene is built whole
// first; only when it has no fault does it replace the current one (objects marked persistent
// stay). A scene with faults is not loaded: each fault is logged and the current scene goes on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_builder.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef {

// The state of an asynchronous load; `done` once the new scene has replaced the old one (or the
// load failed, with `failed` set).
struct SceneLoad {
  std::string name;
  bool done = false;
  bool failed = false;
  float progress = 0;
};

class SceneManager : public System {
 public:
  SceneManager(Runtime& runtime, std::filesystem::path assets_root);

  // Reads the manifest; false (and an error line) when it is missing or malformed.
  bool load_manifest();
  // The same on the manifest's text; `label` names it in messages.
  bool load_manifest_text(std::string_view text, const std::string& label);
  const std::vector<std::string>& scene_names() const { return names_; }
  int build_index_of(std::string_view name) const;

  // Requests a load for the start of the next frame.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  std::shared_ptr<SceneLoad> load_scene_async(std::string_view name);
  void reload_scene();

  // Loads at once (start-up, tests). False when the scene is unknown or has faults.
  bool load_now(std::string_view name);
  // Builds a scene from text at once, replacing the current one (tests, tools).
  bool load_text_now(std::string_view text, const std::string& name);

  const std::string& current_name() const { return current_; }
  // Grows by one with every scene that replaces the current one (services rebuild per scene).
  uint64_t load_count() const { return load_count_; }
  int current_build_index() const { return build_index_of(current_); }
  TemplateCache& templates() { return *templates_; }
  const std::filesystem::path& assets_root() const { return root_; }

  // Builds a scene file staged and throws it away: its faults, for validation.
  std::vector<std::string> check_scene(std::string_view name);

  void begin_frame(Runtime&) override;

 private:
  bool replace_with(const nlohmann::json& doc, const std::string& label, const std::string& name);
  bool read_scene(std::string_view name, nlohmann::json& doc, std::string& label,
                  std::vector<std::string>& faults);

  Runtime& rt_;
  std::filesystem::path root_;
  std::shared_ptr<TemplateCache> templates_;
  std::vector<std::string> names_;
  std::string current_;
  uint64_t load_count_ = 0;
  std::shared_ptr<SceneLoad> pending_;
  bool pending_started_ = false;  // asynchronous loads take one frame to build before replacing
  nlohmann::json pending_doc_;
  std::string pending_label_;
};

// The running game's scene manager, or null.
SceneManager* scene_manager(Runtime& runtime);

}  // namespace reef
