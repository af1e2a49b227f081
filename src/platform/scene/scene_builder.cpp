/*
 * Builds staged scene objects from a JSON list, walking it depth-first and creating a parent
 * before its children. Problems become fault lines and the walk goes on, so one build can report
 * many of them. References between objects are queued while fields load and bound after the walk,
 * since a field may name an object that comes later. Templates go through the same walk with a
 * path map of their own, then take the including file's changes on top. The functions at the end
 * turn text into JSON and keep asset paths inside their root.
 */
#include "platform/scene/scene_builder.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/runtime/registry.hpp"
#include "platform/scene/fault_list.hpp"
#include "platform/scene/scene_limits.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef {

namespace {

std::string short_json(const nlohmann::json& j) { return brief_json(j); }

// Objects of one file (or one template copy) by their path as written there. A path that several
// siblings share names the first of them and is remembered as ambiguous.
struct PathMap {
  std::map<std::string, SceneObject*, std::less<>> objects;
  std::set<std::string, std::less<>> ambiguous;
  void add(const std::string& path, SceneObject* o) {
    // emplace leaves an existing entry alone, which is what makes the first object win.
    if (!objects.emplace(path, o).second) ambiguous.insert(path);
  }
};

// A reference waiting for the walk to end. `paths` is not owned: the map must live until
// resolve(), which is why run() keeps the top-level map in the same scope and template_paths_
// holds the others.
struct Deferred {
  const PathMap* paths;
  std::string path;
  std::string where;  // "file: object: Type.field"
  std::function<void(SceneObject*)> bind;
};

// Holds the state of a single build. Budgets, the template chain and the fault lists are shared by
// the whole recursion, so objects inside templates count towards the same limits as those written
// in the scene.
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
      // Must follow the whole walk, and come before the test for faults, because binding a
      // reference can add some. The data checks run only on a build without faults, so they do not
      // report consequences of a field that failed to load.
      resolve();
      if (options_.check_data && faults_.empty()) check_data(result.roots);
    }
    result.faults = faults_.lines();
    result.warnings = warnings_.lines();
    result.assets = std::move(assets_);
    return result;
  }

  // FieldContext
  void fault(std::string_view expected, const nlohmann::json& got) override {
    faults_.push_back(current_where() + ": expected " + std::string(expected) + ", got " + short_json(got));
  }
  void fault_message(std::string message) override { faults_.push_back(current_where() + ": " + message); }
  void defer_object(std::string path, std::function<void(SceneObject*)> bind) override {
    // The place is written out now: the views behind where() point at strings that are gone by the
    // time resolve() runs.
    deferred_.push_back({paths_, std::move(path), where(), std::move(bind)});
  }
  std::optional<std::filesystem::path> asset(std::string_view relative) override {
    auto file = resolve_asset(options_.assets_root, relative);
    // Only files that resolve are recorded, so the asset list of the result holds no missing or
    // refused paths.
    if (file) assets_.emplace_back(*file, current_where());
    return file;
  }
  Runtime& runtime() override { return rt_; }
  // Gives "a.json: Room/Door: Lamp.color" for a component field and "a.json: Room/Door: layer" for
  // a key of the object itself, where the type is empty.
  std::string where() const override {
    std::string w = std::string(where_file_) + ": " + std::string(where_path_) + ": ";
    if (!where_type_.empty()) w += std::string(where_type_) + ".";
    return w + std::string(where_key_);
  }

 private:
  // Returns null when nothing was built for `j`; the reason is then already in the faults. Bad
  // keys, components or children do not undo the object: they are reported and skipped, and the
  // object stays.
  SceneObject* build(const nlohmann::json& j, SceneObject* parent, PathMap& paths,
                     const std::string& parent_path, const std::string& file) {
    // Once the budget is spent, the remaining entries return without a word, so the fault about it
    // appears once.
    if (over_budget_) return nullptr;
    // Roots stand at depth 0, so a limit of 3 would allow depths 0, 1 and 2. A template's root
    // stands at the depth of the entry that includes it, and its children go on counting from
    // there.
    if (object_depth_ >= SceneLimits::kObjectDepth) {
      faults_.push_back(file + ": " + parent_path + ": objects nest deeper than " +
                        std::to_string(SceneLimits::kObjectDepth) + " levels");
      return nullptr;
    }
    if (objects_built_ >= SceneLimits::kObjectsBuilt) {
      over_budget_ = true;
      faults_.push_back(options_.file_label + ": more than " + std::to_string(SceneLimits::kObjectsBuilt) +
                        " objects; the rest is not built");
      return nullptr;
    }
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
    ++objects_built_;
    paths.add(path, &o);
    apply_object_keys(o, j, file, path);
    if (j.contains("components")) apply_components(o, j["components"], file, path, paths, false);
    if (j.contains("children")) {
      if (!j["children"].is_array())
        faults_.push_back(file + ": " + path + ": \"children\" must be a list");
      else
        build_children(j["children"], &o, paths, path, file);
    }
    return &o;
  }

  // Builds the template's tree first and then applies the including entry to its root, so keys
  // written there win and those left out keep the template's values.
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
    // Only templates still being built are in the chain, so using one twice side by side is fine.
    // If A includes B and B includes A, the fault shows "A -> B -> A".
    if (std::find(template_chain_.begin(), template_chain_.end(), tpath) != template_chain_.end()) {
      std::string chain;
      for (auto& t : template_chain_) chain += t + " -> ";
      faults_.push_back(file + ": " + here + ": template \"" + tpath + "\" includes itself (" + chain +
                        tpath + ")");
      return nullptr;
    }
    if (template_chain_.size() >= SceneLimits::kTemplateDepth) {
      faults_.push_back(file + ": " + here + ": template \"" + tpath + "\" nests too deeply (more than " +
                        std::to_string(SceneLimits::kTemplateDepth) + " templates inside each other)");
      return nullptr;
    }
    std::string fault;
    // `data` is read again after the nested build, which may fetch other templates, so the cache
    // has to keep the value at the same address meanwhile.
    const nlohmann::json* data = cache->get(tpath, fault);
    if (!data) {
      faults_.push_back(file + ": " + here + ": " + fault);
      return nullptr;
    }
    // The template's own references resolve among its own objects.
    PathMap* inner = template_paths_.emplace_back(std::make_unique<PathMap>()).get();
    template_chain_.push_back(tpath);
    // The empty parent path makes paths inside the template start at its own root, and `tpath` as
    // the file makes faults point into the template. The chain entry around the call lasts exactly
    // as long as this nested build.
    SceneObject* root = build(*data, parent, *inner, "", tpath);
    template_chain_.pop_back();
    if (!root) return nullptr;
    std::string name = root->name();
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    root->set_name(name);
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    // The copy's objects are also reachable from the including file, under the copy's name.
    std::string original = (*data).value("name", std::string("Object"));
    // Swaps the template's root name for the copy's full path: with root "Lamp" and the copy named
    // "Left" under "Room", "Lamp/Bulb" becomes "Room/Left/Bulb" and "Lamp" itself becomes
    // "Room/Left".
    for (auto& [p, obj] : inner->objects) {
      std::string rest = p.size() > original.size() ? p.substr(original.size()) : "";
      outer.add(path + rest, obj);
      // outer.add() sees each inner path once, so ambiguity found inside the template has to be
      // carried over by hand.
      if (inner->ambiguous.count(p)) outer.ambiguous.insert(path + rest);
    }
    apply_object_keys(*root, j, file, path);
    // Merging lets the entry change fields of a component that the template already has.
    // References written here resolve in the including file's map, not the template's.
    if (j.contains("components")) apply_components(*root, j["components"], file, path, outer, true);
    if (j.contains("children")) {
      if (!j["children"].is_array())
        faults_.push_back(file + ": " + path + ": \"children\" must be a list");
      else
        build_children(j["children"], root, outer, path, file);
    }
    return root;
  }

  void apply_object_keys(SceneObject& o, const nlohmann::json& j, const std::string& file,
                         const std::string& path) {
    // Also lists keys that are handled elsewhere, such as "children", so that they are not
    // reported as unknown.
    static constexpr std::string_view known[] = {"name",     "tag",   "layer",      "active",   "position",
                                                 "rotation", "scale", "components", "children", "template"};
    for (auto& [key, value] : j.items()) {
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        faults_.push_back(file + ": " + path + ": unknown object key \"" + key + "\"");
        continue;
      }
      // Set before loading, because the codecs report faults through this context without knowing
      // which key they read.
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

  // With `merge`, an entry goes to the first component of its type and one is added only if there
  // is none. Without it, two entries of the same type make two components.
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
      // defer_object() is not told which map applies, so the current one is left here for fields
      // that hold references.
      paths_ = &paths;
      for (auto& [key, value] : cj.items()) {
        if (key == "type") continue;
        set_where(file, path, type_name, key);
        // Taken before the field lookup, since it switches the component itself and is not looked
        // up among the type's fields.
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

  // Runs each type's own check over the finished tree, using a stack instead of recursion. Roots
  // and children are pushed in reverse so that faults come out in the order the objects were
  // written.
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

  void build_children(const nlohmann::json& children, SceneObject* parent, PathMap& paths,
                      const std::string& path, const std::string& file) {
    ++object_depth_;
    // A null result is ignored on purpose: a child that fails has reported its fault, and its
    // siblings are still built.
    for (auto& ch : children) build(ch, parent, paths, path, file);
    --object_depth_;
  }

  // Binds the queued references in the order they were read. The loop walks deferred_ itself, so a
  // `bind` must not defer another reference.
  void resolve() {
    for (auto& d : deferred_) {
      auto it = d.paths->objects.find(d.path);
      if (d.paths->ambiguous.count(d.path))
        warnings_.push_back(d.where + ": \"@" + d.path +
                            "\" is ambiguous: several objects have that path, the first is taken");
      // Faults raised inside `bind` should name the field that held the reference, not the last
      // one the walk read.
      resolving_where_ = &d.where;
      // A path that matches nothing is passed on as null, leaving it to the field's binder to deal
      // with.
      d.bind(it == d.paths->objects.end() ? nullptr : it->second);
      resolving_where_ = nullptr;
    }
  }

  Runtime& rt_;
  // Held by reference, so the options must outlive the builder; build_objects() uses both within
  // one call.
  const BuildOptions& options_;
  FaultList faults_{SceneLimits::kFaultLines};
  FaultList warnings_{SceneLimits::kFaultLines};
  std::vector<Deferred> deferred_;
  std::vector<std::pair<std::filesystem::path, std::string>> assets_;
  std::vector<std::string> template_chain_;  // the templates being copied, outermost first
  int object_depth_ = 0;
  size_t objects_built_ = 0;
  bool over_budget_ = false;
  // Separately allocated, so the addresses kept in deferred_ stay valid while this vector grows.
  std::vector<std::unique_ptr<PathMap>> template_paths_;
  const PathMap* paths_ = nullptr;
  // Where the field being read stands; the text is only made when a fault needs it.
  void set_where(std::string_view file, std::string_view path, std::string_view type, std::string_view key) {
    where_file_ = file, where_path_ = path, where_type_ = type, where_key_ = key;
  }
  std::string current_where() const { return resolving_where_ ? *resolving_where_ : where(); }
  // Views into strings owned by the calls in progress: valid only while the field they describe is
  // loading.
  std::string_view where_file_, where_path_, where_type_, where_key_;
  const std::string* resolving_where_ = nullptr;
};

}  // namespace

// A fresh builder per call, so limits and fault lists start from zero each time.
BuildResult build_objects(Runtime& runtime, const nlohmann::json& objects, const BuildOptions& options) {
  Builder b(runtime, options);
  return b.run(objects);
}

// On success fills `out`; on failure returns false with a single line in `fault`. Comments in the
// text are skipped.
bool parse_scene_text(std::string_view text, const std::string& file_label, nlohmann::json& out,
                      std::string& fault) {
  // Refused while parsing, before anything deep is built: every later walk over the value recurses.
  struct TooDeep {};
  // The parser passes depth 0 for the outermost value, so with a limit of 2, [[1]] is accepted and
  // [[[1]]] is refused at its third bracket. Throwing stops the parse at once, while returning
  // false would only drop that value.
  auto depth_guard = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= SceneLimits::kValueDepth)
      throw TooDeep{};
    return true;
  };
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), depth_guard, true, /*ignore_comments=*/true);
    return true;
  } catch (const TooDeep&) {
    out = nullptr;
    fault = file_label + ": values nest deeper than " + std::to_string(SceneLimits::kValueDepth) + " levels";
    return false;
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
    fault = file_label + ":" + std::to_string(line) + ":" + std::to_string(col) + ": malformed JSON: " +
            bounded_text(colon == std::string::npos ? what : what.substr(colon + 2), 160);
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Numbers out of range and the like.
    std::string what = e.what();
    // The library's messages open with a bracketed id, such as [json.exception.out_of_range.406];
    // what follows it is kept. This handler has to come after the one for parse_error, which
    // derives from the same base.
    auto colon = what.rfind("] ");
    fault = file_label + ": malformed JSON: " +
            bounded_text(colon == std::string::npos ? what : what.substr(colon + 2), 160);
    return false;
  }
}

bool read_text_file(const std::filesystem::path& file, std::string& out, std::string& fault) {
  // Binary mode keeps line endings as they are on disk, so byte positions match the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fault = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty text and still succeeds.
  out = ss.str();
  return true;
}

// Refuses ".." as a whole path part, even in "a/../b", which would stay inside; a name like "a..b"
// passes. The root tests also catch Windows forms such as "C:x", which has a drive but is not
// absolute.
bool is_plain_relative_path(std::string_view relative) {
  std::filesystem::path rel(relative);
  if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return false;
  for (auto& part : rel)
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> resolve_asset(const std::filesystem::path& root,
                                                   std::string_view relative) {
  if (!is_plain_relative_path(relative)) return std::nullopt;
  std::filesystem::path full = root / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
  // A link inside assets/ that leads out of it is refused like a path that does.
  auto real_root = std::filesystem::canonical(root, ec);
  if (ec) return std::nullopt;
  auto real_file = std::filesystem::canonical(full, ec);
  if (ec) return std::nullopt;
  // Compares whole path parts, so with root /data/assets a file in /data/assets2 differs at the
  // last part and is refused, where a plain text prefix would match.
  auto [root_end, file_at] =
      std::mismatch(real_root.begin(), real_root.end(), real_file.begin(), real_file.end());
  if (root_end != real_root.end()) return std::nullopt;
  // The path is returned as spelled under `root`, not with its links resolved.
  return full;
}

}  // namespace reef
