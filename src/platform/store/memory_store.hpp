#pragma once
// A KeyValueStore that lives only as long as the object: the twin for tests and headless runs, the
// read cache of the SQLite store, and the fallback when no file can be used.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/key_value_store.hpp"

namespace reef {

class MemoryStore final : public KeyValueStore {
 public:
  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0.0f) const override;
  std::string get_string(std::string_view key, std::string_view fallback = "") const override;
  bool has(std::string_view key) const override;
  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
  void remove_all() override;

  // Number of keys held, of any kind.
  std::size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  // Lets lookups take a string_view without building a std::string per read.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  template <class T>
  const T* find(std::string_view key) const;
  void put(std::string_view key, Value value);

  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace reef
