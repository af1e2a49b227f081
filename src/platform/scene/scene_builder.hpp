#pragma once
// Builds scene objects from scene data. A file is built whole and staged; its references are
// resolved once every object exists; then it joins the game (or, with any fault, is thrown away
// without a single step having run).
//
// Object:   { "name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//             "components": [ { "type": "Name", "enabled": true, <field>: <value>, ... } ],
//             "children": [ <object>, ... ] }
// Template: { "template": "templates/x.json", <any object key to override>,
//             "components": [ ... merged into the template root's component of the same type ] }
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/runtime/runtime.hpp"

namespace reef {

class TemplateCache;

struct BuildResult {
  std::vector<SceneObject*> roots;    // staged; commit or discard them
  std::vector<std::string> faults;    // each names the file, the object path and the field
  std::vector<std::string> warnings;  // loads anyway, but --validate reports them
  std::vector<std::pair<std::filesystem::path, std::string>> assets;  // each file named, and where
  bool ok() const { return faults.empty(); }
};

struct BuildOptions {
  std::filesystem::path assets_root;
  std::string file_label;  // for messages: the file the data came from
  TemplateCache* templates = nullptr;
  // Also runs the component types' data checks once the file has built cleanly (validation).
  bool check_data = false;
};

// Builds every object of `objects` (a JSON array) staged into `runtime`.
BuildResult build_objects(Runtime& runtime, const nlohmann::json& objects, const BuildOptions& options);

// Parses scene data text (comments allowed). On malformed text returns false and a fault naming
// the file, line and column.
bool parse_scene_text(std::string_view text, const std::string& file_label, nlohmann::json& out,
                      std::string& fault);

// Reads a whole file; false with a fault line when it cannot be read.
bool read_text_file(const std::filesystem::path& file, std::string& out, std::string& fault);

// True for a relative path without ".." parts: the only kind of path scene data may give.
bool is_plain_relative_path(std::string_view relative);

// Resolves a path under assets/; nothing for absolute paths, ".." escapes, links that lead out of
// assets/ or missing files.
std::optional<std::filesystem::path> resolve_asset(const std::filesystem::path& root,
                                                   std::string_view relative);

}  // namespace reef
