#pragma once
// Pictures made while the game runs (downloads) that Image widgets show like picture files: the
// Sprite that `add` returns names one by a texture path "memory:N", which no file can have.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/widgets/sprite.hpp"

namespace reef {

class Runtime;

struct MemoryPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
};

class MemoryPictures {
 public:
  // Keeps the picture; a sprite of the whole of it with the pivot at (0, 0).
  Sprite add(MemoryPicture picture);
  // Drops the picture a sprite names (nothing for other sprites); widgets still showing it go blank.
  void release(const Sprite& sprite);
  const MemoryPicture* find(std::string_view path) const;
  size_t size() const { return pictures_.size(); }

  static bool names_memory(std::string_view path) { return path.starts_with("memory:"); }

 private:
  uint64_t next_ = 1;
  std::map<std::string, MemoryPicture, std::less<>> pictures_;
};

// The run's pictures.
MemoryPictures& memory_pictures(Runtime& rt);

}  // namespace reef
