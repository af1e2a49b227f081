#pragma once
// The game's save data: int, float and string values by key. Every persistent value of the game
// lives here. A read names a fallback, returned when the key is absent or holds another kind (an int
// read with get_float gives the fallback). Ints and floats are 32-bit and come back bit-exactly.
// Backends: MemoryStore (tests, last resort) and the SQLite file from open_sqlite_store(). Calls come
// from the main thread only.
#include <string>
#include <string_view>

namespace reef {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The int stored under `key`, or `fallback` when absent or not an int.
  virtual int get_int(std::string_view key, int fallback = 0) const = 0;
  // The float stored under `key`, or `fallback` when absent or not a float.
  virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;
  // The string stored under `key`, or `fallback` when absent or not a string.
  virtual std::string get_string(std::string_view key, std::string_view fallback = "") const = 0;
  // True when `key` holds a value of any kind.
  virtual bool has(std::string_view key) const = 0;
  // Stores an int under `key`, replacing any value of any kind; saved before the call returns.
  virtual void set_int(std::string_view key, int value) = 0;
  // Stores a float under `key`, replacing any value of any kind; saved before the call returns.
  virtual void set_float(std::string_view key, float value) = 0;
  // Stores a string under `key`, replacing any value of any kind; saved before the call returns.
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  // Deletes `key`; nothing happens when it is absent.
  virtual void remove(std::string_view key) = 0;
  // Deletes every key.
  virtual void remove_all() = 0;
};

}  // namespace reef
