/*
 * Keeps parsed template files and copies them into the running game. TemplateCache::get stores
 * either the object or the fault for each path, so a file that failed is not read again.
 * instantiate wraps the path in a one-object scene array, so a copy goes through the same builder
 * as a scene file. The TemplateRef codec calls get while a field loads, which brings up a bad
 * template then and not at the first copy.
 */
#include "platform/scene/template_cache.hpp"

#include "platform/scene/scene_builder.hpp"

namespace reef {

const nlohmann::json* TemplateCache::get(const std::string& path, std::string& fault) {
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    Entry e;
    auto file = resolve_asset(root_, path);
    std::string text;
    nlohmann::json doc;
    // The two empty branches are failures too: the call in each condition has already put its
    // message in e.fault.
    if (!file) {
      e.fault = "missing template \"" + path + "\"";
    } else if (!read_text_file(*file, text, e.fault)) {
    } else if (!parse_scene_text(text, path, doc, e.fault)) {
    } else if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
      e.fault = path + ": a template holds one \"object\"";
    } else {
      e.object = std::move(doc["object"]);
    }
    it = entries_.emplace(path, std::move(e)).first;
  }
  if (!it->second.fault.empty()) {
    fault = it->second.fault;
    return nullptr;
  }
  // The pointer stays good while other templates are added, because std::map does not move its
  // entries.
  return &it->second.object;
}

SceneObject* instantiate(Runtime& runtime, const TemplateRef& t, Vec3 position, Quat rotation,
                         SceneObject* parent) {
  TemplateCache* cache = runtime.service<TemplateCache>();
  if (!cache || t.empty()) {
    runtime.log().error("cannot copy template \"{}\": no templates are loaded", t.path);
    return nullptr;
  }
  nlohmann::json copy = nlohmann::json::array({{{"template", t.path}}});
  BuildOptions options{cache->assets_root(), t.path, cache};
  BuildResult r = build_objects(runtime, copy, options);
  for (auto& w : r.warnings) runtime.log().warn("{}", w);
  if (!r.ok() || r.roots.size() != 1) {
    for (auto& f : r.faults) runtime.log().error("{}", f);
    runtime.discard_staged(r.roots);
    return nullptr;
  }
  SceneObject* root = r.roots[0];
  // The parent comes first because position and rotation are world values, and both are set while
  // the root is still staged.
  if (parent) root->set_parent(parent, false);
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  runtime.commit_staged(r.roots);
  return root;
}

bool FieldCodec<TemplateRef>::load(TemplateRef& out, const nlohmann::json& j, FieldContext& ctx) {
  out = {};
  if (j.is_null()) return true;
  if (!j.is_string()) return ctx.fault(expected(), j), false;
  std::string path = j.get<std::string>();
  TemplateCache* cache = ctx.runtime().service<TemplateCache>();
  std::string fault;
  if (!cache) {
    if (!ctx.asset(path)) return ctx.fault_message("missing template \"" + path + "\""), false;
  } else if (!cache->get(path, fault)) {
    return ctx.fault_message(fault), false;
  }
  out.path = path;
  return true;
}

}  // namespace reef
