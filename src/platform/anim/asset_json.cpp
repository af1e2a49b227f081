/*
 * Checks JSON values while copying them into plain C++ ones, for the readers of animation assets.
 * The methods return false on a fault, and fail() keeps only the first message, so a caller can
 * chain checks and report error() at the end. Places such as "tracks[1].rotation" are built up by
 * member_path and item_path as a reader goes deeper.
 */
#include "platform/anim/asset_json.hpp"

#include <cmath>
#include <limits>

#include "platform/runtime/field_codec.hpp"
#include "platform/scene/scene_builder.hpp"

namespace reef {

namespace {

// Keeps messages short: text over 60 bytes is cut to 57 plus three dots, 60 again.
std::string short_json(const nlohmann::json& j) {
  std::string s = j.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Tests the range as well as finiteness: 1e39 is a normal double but does not fit a float, and
// converting it would be undefined.
bool finite_float(const nlohmann::json& j) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace

std::string member_path(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string item_path(const std::string& where, size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

// path is only used to open the file; messages name it by file_.
bool AssetJson::parse_file(const std::filesystem::path& path, nlohmann::json& out) {
  std::string text, fault;
  if (!read_text_file(path, text, fault)) return fail("", "cannot be read");
  return parse_text(text, out);
}

bool AssetJson::parse_text(std::string_view text, nlohmann::json& out) {
  std::string fault;
  if (parse_scene_text(text, file_, out, fault)) return true;
  // Stored as it comes from the parser, without the prefix that fail() puts on.
  if (error_.empty()) error_ = fault;
  return false;
}

// With file "a.json", where "length" and what "too short", the message is "a.json: length: too
// short"; an empty where drops the middle part.
bool AssetJson::fail(const std::string& where, const std::string& what) {
  if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
  return false;
}

bool AssetJson::fail_expected(const std::string& where, std::string_view expected,
                              const nlohmann::json& got) {
  return fail(where, "expected " + std::string(expected) + ", got " + short_json(got));
}

// Refusing unknown keys matters because text, number and flag accept an absent member: a misspelt
// key would otherwise pass unnoticed and leave the default.
bool AssetJson::object_with(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                            const std::string& where) {
  if (!j.is_object()) return fail_expected(where, "an object", j);
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (auto a : allowed) known = known || a == key;
    if (!known) return fail(where, "unknown key \"" + key + "\"");
  }
  return true;
}

bool AssetJson::text(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where) {
  // Also protects the lookup below, since [] on a const object with a missing key is undefined.
  if (!obj.contains(key)) return true;
  const auto& j = obj[key];
  if (!j.is_string()) return fail_expected(member_path(where, key), "a text", j);
  out = j.get<std::string>();
  return true;
}

bool AssetJson::number(const nlohmann::json& obj, const char* key, float& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  const auto& j = obj[key];
  // On a wrong type or range, out keeps the value it had.
  if (!finite_float(j)) return fail_expected(member_path(where, key), "a finite number", j);
  out = static_cast<float>(j.get<double>());
  return true;
}

bool AssetJson::flag(const nlohmann::json& obj, const char* key, bool& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  const auto& j = obj[key];
  if (!j.is_boolean()) return fail_expected(member_path(where, key), "true or false", j);
  out = j.get<bool>();
  return true;
}

// The order of the tests decides the type: whole numbers are tried before floats, so 3 arrives as
// an int and 2.5 as a float. Lists and objects are refused.
bool AssetJson::arg(const nlohmann::json& j, Arg& out, const std::string& where) {
  if (j.is_null())
    out = std::monostate{};
  else if (j.is_boolean())
    out = j.get<bool>();
  else if (std::optional<int> whole = json_int(j))
    out = *whole;
  else if (finite_float(j))
    out = static_cast<float>(j.get<double>());
  else if (j.is_string())
    out = j.get<std::string>();
  else
    return fail_expected(where, "null, true, false, a number or a text", j);
  return true;
}

// out must have room for count values. The size is checked before anything is written, but when a
// later item is bad the ones before it are already in out, so use it only after true.
bool AssetJson::floats(const nlohmann::json& j, float* out, size_t count, const std::string& where,
                       std::string_view expected) {
  if (!j.is_array() || j.size() != count) return fail_expected(where, expected, j);
  for (size_t i = 0; i < count; ++i) {
    if (!finite_float(j[i])) return fail_expected(where, expected, j);
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

}  // namespace reef
