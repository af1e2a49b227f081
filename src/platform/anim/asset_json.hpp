#pragma once
// Reading the animation asset files (clips, controllers). The first fault wins; it names the file
// and the place in it ("anim/run.clip.json: tracks[1].rotation[0]: expected ...").
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/runtime/arg.hpp"

namespace reef {

class AssetJson {
 public:
  explicit AssetJson(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Reads and parses the whole file (comments allowed).
  bool parse_file(const std::filesystem::path& path, nlohmann::json& out);
  bool parse_text(std::string_view text, nlohmann::json& out);

  // Records a fault at `where`; always false.
  bool fail(const std::string& where, const std::string& what);
  bool fail_expected(const std::string& where, std::string_view expected, const nlohmann::json& got);

  // `j` is an object whose keys are all among `allowed`.
  bool object_with(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                   const std::string& where);
  // Optional members: absent leaves `out` as it is.
  bool text(const nlohmann::json& obj, const char* key, std::string& out, const std::string& where);
  bool number(const nlohmann::json& obj, const char* key, float& out, const std::string& where);
  bool flag(const nlohmann::json& obj, const char* key, bool& out, const std::string& where);
  // An operation's argument: nothing, a bool, an int, a float or a text.
  bool arg(const nlohmann::json& j, Arg& out, const std::string& where);
  // `count` finite numbers in a list.
  bool floats(const nlohmann::json& j, float* out, size_t count, const std::string& where,
              std::string_view expected);

 private:
  std::string file_;
  std::string error_;
};

// "<where>.<key>" or "<key>" at the top.
std::string member_path(const std::string& where, std::string_view key);
std::string item_path(const std::string& where, size_t index);

}  // namespace reef
