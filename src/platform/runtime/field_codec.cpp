/*
 * Reads numbers out of JSON with range checks, and builds the text for floats, object references
 * and arguments. Float arrays report misfits through the FieldContext, while json_int returns
 * nullopt and leaves the report to its caller.
 */
#include "platform/runtime/field_codec.hpp"

#include <charconv>
#include <cstdlib>

#include "platform/runtime/arg.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef {

// Stores as many floats as the array holds, which may be fewer than max_count; the slots after
// them keep their old values. `out` needs room for max_count floats.
bool load_floats(float* out, size_t min_count, size_t max_count, const nlohmann::json& j, FieldContext& ctx,
                 std::string_view expected) {
  if (!j.is_array() || j.size() < min_count || j.size() > max_count) return ctx.fault(expected, j), false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.fault(expected, j), false;
    double v = j[i].get<double>();
    // Compared as a double, before narrowing: 1e39 is finite here but lies beyond the largest
    // float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      return ctx.fault(expected, j), false;
  }
  // Stored in a second pass, so a bad element late in the array leaves `out` untouched.
  for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
  return true;
}

std::optional<int> json_int(const nlohmann::json& j) {
  // Unsigned values come first because a large one read as int64_t could turn negative and pass
  // the range check. A number written as 3.0 counts as a float and is refused.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!j.is_number_integer()) return std::nullopt;
  auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// Goes through the shortest text that reads back as the same float, so 0.1f becomes the double
// 0.1; plain widening would give about 0.10000000149.
double float_for_text(float v) {
  char buf[32];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  if (ec != std::errc()) return v;
  *end = '\0';
  return std::strtod(buf, nullptr);
}

// Returns the first match in the object's component order, or null when none is accepted.
Component* find_component_where(SceneObject& object, const std::function<bool(Component*)>& accept) {
  for (auto& c : object.components())
    if (accept(c.get())) return c.get();
  return nullptr;
}

std::string object_path_of(const SceneObject* o) { return o ? o->path() : std::string(); }

// A null object gives a bare "@".
std::string reference_text(const SceneObject* o) {
  std::string text = "@";
  text += object_path_of(o);
  return text;
}

void record_unknown_field(FieldContext& ctx, std::string_view record, std::string_view key) {
  ctx.fault_message("unknown field \"" + std::string(key) + "\" in " + std::string(record));
}

const char* arg_kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Bool: return "a bool";
  }
  return "?";
}

std::string describe(const Arg& a) {
  // kind_of casts the variant's index, so ArgKind and Arg must list their kinds in the same order;
  // otherwise std::get throws here.
  switch (kind_of(a)) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "the int " + std::to_string(std::get<int>(a));
    // to_string prints six decimals, so 0.5 reads 0.500000.
    case ArgKind::Float: return "the float " + std::to_string(std::get<float>(a));
    case ArgKind::String: return "the string \"" + std::get<std::string>(a) + "\"";
    case ArgKind::Bool: return std::get<bool>(a) ? "the bool true" : "the bool false";
  }
  return "?";
}

}  // namespace reef
