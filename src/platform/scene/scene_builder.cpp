#include "platform/scene/scene_builder.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/runtime/registry.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef {

namespace {

constexpr int kMaxTemplateDepth = 16;

std::string short_json(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// Objects of one file (or one template copy) by their path as written there.
using PathMap = std::map<std::string, SceneObject*, std::less<>>;

struct Deferred {
  const PathMap* paths;
  std::string path;
  std::string where;  // "file: object: Type.field"
  std::function<void(SceneObject*)> bind;
};

class Builder final : public FieldContext {
 public:
  Builder(Runtime& rt, const BuildOptions& options) : rt_(rt), options_(options) {}

  BuildResult run(const nlohmann::json& objects) {
    BuildResult result;
    if (!objects.is_array()) {
      faults_.push_back(options_.file_label + ": \"objects\" must be a list of objects");
    } else {
      PathMap paths;
      for (auto& o : objects) {
        if (SceneObject* built = build(o, nullptr, paths, "", options_.file_label))
          result.roots.push_back(built);
      }
      resolve();
      if (options_.check_data && faults_.empty()) check_data(result.roots);
    }
    result.faults = std::move(faults_);
    return result;
  }

  // FieldContext
  void fault(std::string_view expected, const nlohmann::json& got) override {
    faults_.push_back(current_where() + ": expected " + std::string(expected) + ", got " + short_json(got));
  }
  void fault_message(std::string message) override { faults_.push_back(current_where() + ": " + message); }
  void defer_object(std::string path, std::function<void(SceneObject*)> bind) override {
    deferred_.push_back({paths_, std::move(path), where(), std::move(bind)});
  }
  std::optional<std::filesystem::path> asset(std::string_view relative) override {
    return resolve_asset(options_.assets_root, relative);
  }
  Runtime& runtime() override { return rt_; }
  std::string where() const override {
    std::string w = std::string(where_file_) + ": " + std::string(where_path_) + ": ";
    if (!where_type_.empty()) w += std::string(where_type_) + ".";
    return w + std::string(where_key_);
  }

 private:
  SceneObject* build(const nlohmann::json& j, SceneObject* parent, PathMap& paths,
                     const std::string& parent_path, const std::string& file) {
    if (!j.is_object()) {
      faults_.push_back(file + ": " + (parent_path.empty() ? "top level" : parent_path) +
                        ": expected an object, got " + short_json(j));
      return nullptr;
    }
    if (j.contains("template")) return build_template_copy(j, parent, paths, parent_path, file);

    std::string name = "Object";
    if (j.contains("name")) {
      if (j["name"].is_string())
        name = j["name"].get<std::string>();
      else
        faults_.push_back(file + ": " + parent_path + ": \"name\" must be a text, got " +
                          short_json(j["name"]));
    }
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    SceneObject& o = rt_.create_staged_object(name, parent);
    paths.emplace(path, &o);
    apply_object_keys(o, j, file, path);
    if (j.contains("components")) apply_components(o, j["components"], file, path, paths, false);
    if (j.contains("children")) {
      if (!j["children"].is_array())
        faults_.push_back(file + ": " + path + ": \"children\" must be a list");
      else
        for (auto& ch : j["children"]) build(ch, &o, paths, path, file);
    }
    return &o;
  }

  SceneObject* build_template_copy(const nlohmann::json& j, SceneObject* parent, PathMap& outer,
                                   const std::string& parent_path, const std::string& file) {
    std::string here = (parent_path.empty() ? std::string("top level") : parent_path);
    if (!j["template"].is_string()) {
      faults_.push_back(file + ": " + here + ": \"template\" must be a path, got " +
                        short_json(j["template"]));
      return nullptr;
    }
    std::string tpath = j["template"].get<std::string>();
    TemplateCache* cache = options_.templates;
    if (!cache) {
      faults_.push_back(file + ": " + here + ": templates cannot be used here (\"" + tpath + "\")");
      return nullptr;
    }
    if (cache->depth >= kMaxTemplateDepth) {
      faults_.push_back(file + ": " + here + ": template \"" + tpath +
                        "\" includes itself or nests too deeply");
      return nullptr;
    }
    std::string fault;
    const nlohmann::json* data = cache->get(tpath, fault);
    if (!data) {
      faults_.push_back(file + ": " + here + ": " + fault);
      return nullptr;
    }
    // The template's own references resolve among its own objects.
    PathMap* inner = template_paths_.emplace_back(std::make_unique<PathMap>()).get();
    ++cache->depth;
    SceneObject* root = build(*data, parent, *inner, "", tpath);
    --cache->depth;
    if (!root) return nullptr;
    std::string name = root->name();
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    root->set_name(name);
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    // The copy's objects are also reachable from the including file, under the copy's name.
    std::string original = (*data).value("name", std::string("Object"));
    for (auto& [p, obj] : *inner) {
      std::string rest = p.size() > original.size() ? p.substr(original.size()) : "";
      outer.emplace(path + rest, obj);
    }
    apply_object_keys(*root, j, file, path);
    if (j.contains("components")) apply_components(*root, j["components"], file, path, outer, true);
    if (j.contains("children")) {
      if (!j["children"].is_array())
        faults_.push_back(file + ": " + path + ": \"children\" must be a list");
      else
        for (auto& ch : j["children"]) build(ch, root, outer, path, file);
    }
    return root;
  }

  void apply_object_keys(SceneObject& o, const nlohmann::json& j, const std::string& file,
                         const std::string& path) {
    static constexpr std::string_view known[] = {"name",     "tag",   "layer",      "active",   "position",
                                                 "rotation", "scale", "components", "children", "template"};
    for (auto& [key, value] : j.items()) {
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        faults_.push_back(file + ": " + path + ": unknown object key \"" + key + "\"");
        continue;
      }
      set_where(file, path, {}, key);
      if (key == "tag") {
        std::string tag;
        if (FieldCodec<std::string>::load(tag, value, *this)) o.set_tag(tag);
      } else if (key == "layer") {
        int layer = 0;
        if (FieldCodec<int>::load(layer, value, *this)) {
          if (layer < 0 || layer > 31)
            fault("a layer 0..31", value);
          else
            o.set_layer(layer);
        }
      } else if (key == "active") {
        bool on = true;
        if (FieldCodec<bool>::load(on, value, *this)) o.set_active(on);
      } else if (key == "position") {
        Vec3 p;
        if (FieldCodec<Vec3>::load(p, value, *this)) o.transform().set_local_position(p);
      } else if (key == "rotation") {
        Quat q;
        if (FieldCodec<Quat>::load(q, value, *this)) o.transform().set_local_rotation(q);
      } else if (key == "scale") {
        Vec3 s;
        if (FieldCodec<Vec3>::load(s, value, *this)) o.transform().set_local_scale(s);
      }
    }
  }

  void apply_components(SceneObject& o, const nlohmann::json& list, const std::string& file,
                        const std::string& path, PathMap& paths, bool merge) {
    if (!list.is_array()) {
      faults_.push_back(file + ": " + path + ": \"components\" must be a list");
      return;
    }
    for (auto& cj : list) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        faults_.push_back(file + ": " + path + ": each component needs a \"type\" name, got " +
                          short_json(cj));
        continue;
      }
      std::string type_name = cj["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::global().find(type_name);
      if (!type) {
        faults_.push_back(file + ": " + path + ": unknown component type \"" + type_name + "\"");
        continue;
      }
      Component* c = nullptr;
      if (merge)
        for (auto& existing : o.components())
          if (existing->type_info() == type) {
            c = existing.get();
            break;
          }
      if (!c) c = o.add_component(*type);
      paths_ = &paths;
      for (auto& [key, value] : cj.items()) {
        if (key == "type") continue;
        set_where(file, path, type_name, key);
        if (key == "enabled") {
          bool on = true;
          if (FieldCodec<bool>::load(on, value, *this)) c->set_enabled(on);
          continue;
        }
        const FieldInfo* f = type->field(key);
        if (!f) {
          faults_.push_back(file + ": " + path + ": " + type_name + " has no field \"" + key + "\"");
          continue;
        }
        f->load(*c, value, *this);
      }
    }
  }

  void check_data(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    std::vector<std::string> found;
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (auto& c : o->components()) {
        const TypeInfo* type = c->type_info();
        if (!type || !type->check) continue;
        found.clear();
        type->check(*c, found);
        for (auto& f : found)
          faults_.push_back(options_.file_label + ": " + o->path() + ": " + type->name + ": " + f);
      }
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
  }

  void resolve() {
    for (auto& d : deferred_) {
      auto it = d.paths->find(d.path);
      resolving_where_ = &d.where;
      d.bind(it == d.paths->end() ? nullptr : it->second);
      resolving_where_ = nullptr;
    }
  }

  Runtime& rt_;
  const BuildOptions& options_;
  std::vector<std::string> faults_;
  std::vector<Deferred> deferred_;
  std::vector<std::unique_ptr<PathMap>> template_paths_;
  const PathMap* paths_ = nullptr;
  // Where the field being read stands; the text is only made when a fault needs it.
  void set_where(std::string_view file, std::string_view path, std::string_view type, std::string_view key) {
    where_file_ = file, where_path_ = path, where_type_ = type, where_key_ = key;
  }
  std::string current_where() const { return resolving_where_ ? *resolving_where_ : where(); }
  std::string_view where_file_, where_path_, where_type_, where_key_;
  const std::string* resolving_where_ = nullptr;
};

}  // namespace

BuildResult build_objects(Runtime& runtime, const nlohmann::json& objects, const BuildOptions& options) {
  Builder b(runtime, options);
  return b.run(objects);
}

bool parse_scene_text(std::string_view text, const std::string& file_label, nlohmann::json& out,
                      std::string& fault) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string what = e.what();
    auto colon = what.rfind(": ");
    fault = file_label + ":" + std::to_string(line) + ":" + std::to_string(col) +
            ": malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Numbers out of range and the like.
    std::string what = e.what();
    auto colon = what.rfind("] ");
    fault = file_label + ": malformed JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2));
    return false;
  }
}

bool read_text_file(const std::filesystem::path& file, std::string& out, std::string& fault) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fault = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::optional<std::filesystem::path> resolve_asset(const std::filesystem::path& root,
                                                   std::string_view relative) {
  std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::filesystem::path full = root / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  return full;
}

}  // namespace reef
