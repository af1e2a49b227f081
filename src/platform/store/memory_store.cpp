/*
 * Keeps typed values in one hash map, where a key holds an int, a float or a string. Getters go
 * through find, which yields a pointer only if the held type is the one asked for, and otherwise
 * the fallback. Setters go through put, which replaces the whole value, type included.
 */
#include "platform/store/memory_store.hpp"

namespace reef {

template <class T>
const T* MemoryStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryStore::put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

// No conversion between types: after set_float("volume", 0.5f), get_int("volume", 7) returns 7
// although has("volume") is true.
int MemoryStore::get_int(std::string_view key, int fallback) const {
  const int* value = find<int>(key);
  return value ? *value : fallback;
}

float MemoryStore::get_float(std::string_view key, float fallback) const {
  const float* value = find<float>(key);
  return value ? *value : fallback;
}

std::string MemoryStore::get_string(std::string_view key, std::string_view fallback) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool MemoryStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::set_int(std::string_view key, int value) { put(key, value); }

void MemoryStore::set_float(std::string_view key, float value) { put(key, value); }

void MemoryStore::set_string(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void MemoryStore::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryStore::remove_all() { values_.clear(); }

}  // namespace reef
