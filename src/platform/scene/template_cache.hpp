#pragma once
// Templates: object trees kept in files under assets/templates/, copied into the running game at
// a position and rotation. Each file is read and checked once; copies are built from the kept data.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

// A scene-data field naming a template file ("templates/enemy.json").
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
};

class TemplateCache {
 public:
  explicit TemplateCache(std::filesystem::path assets_root) : root_(std::move(assets_root)) {}

  // The template's root object data, or null with `fault` set (missing file, malformed JSON, no
  // "object" member, or a template that includes itself).
  const nlohmann::json* get(const std::string& path, std::string& fault);
  const std::filesystem::path& assets_root() const { return root_; }

 private:
  struct Entry {
    nlohmann::json object;
    std::string fault;
  };
  std::filesystem::path root_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// Copies a template into the game at a world position and rotation (under `parent` if given).
// Null, with an error line naming the template, when it cannot be built.
SceneObject* instantiate(Runtime& runtime, const TemplateRef& t, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);

template <>
struct FieldCodec<TemplateRef> {
  static std::string expected() { return "a template path under assets/ (\"templates/x.json\"), or null"; }
  static bool load(TemplateRef& out, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json save(const TemplateRef& t) {
    return t.empty() ? nlohmann::json(nullptr) : nlohmann::json(t.path);
  }
};

}  // namespace reef
