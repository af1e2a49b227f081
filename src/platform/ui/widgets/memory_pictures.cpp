/*
 * Keeps pictures made at run time in a map under generated paths, which sprites carry as their
 * texture path.
 */
#include "platform/ui/widgets/memory_pictures.hpp"

#include "platform/runtime/runtime.hpp"

namespace reef {

Sprite MemoryPictures::add(MemoryPicture picture) {
  Sprite s;
  // The number only rises, so a sprite whose picture was released finds nothing rather than a
  // later picture.
  s.texture.path = "memory:" + std::to_string(next_++);
  s.pivot = {0, 0};
  pictures_.emplace(s.texture.path, std::move(picture));
  return s;
}

void MemoryPictures::release(const Sprite& sprite) {
  if (names_memory(sprite.texture.path)) pictures_.erase(sprite.texture.path);
}

const MemoryPicture* MemoryPictures::find(std::string_view path) const {
  auto it = pictures_.find(path);
  return it == pictures_.end() ? nullptr : &it->second;
}

MemoryPictures& memory_pictures(Runtime& rt) { return rt.class_state<MemoryPictures>(); }

}  // namespace reef
