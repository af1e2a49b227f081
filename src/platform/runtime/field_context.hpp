#pragma once
// What a field reader needs from whoever is loading scene data: a place to report faults (the
// loader adds the file, object path and field), deferred resolution of object paths once every
// object of the file exists, and asset lookup.
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace reef {

class Runtime;
class SceneObject;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Records "expected <expected>, got <what the JSON held>" for the field being read.
  virtual void fault(std::string_view expected, const nlohmann::json& got) = 0;
  // Records a fault in free words.
  virtual void fault_message(std::string message) = 0;
  // Calls `bind` with the object at `path` (an "@A/B/C" path without the '@') once the whole file
  // is built, or with null when nothing is there. `bind` returns false after reporting a fault.
  virtual void defer_object(std::string path, std::function<void(SceneObject*)> bind) = 0;
  // The file of an asset path (relative to the assets folder), or nothing when it does not exist.
  virtual std::optional<std::filesystem::path> asset(std::string_view relative) = 0;
  virtual Runtime& runtime() = 0;
  // The field being read, for messages ("Type.field").
  virtual std::string where() const = 0;
};

}  // namespace reef
