#pragma once
// Small handles to renderer-owned things. A handle names a slot and the generation it was made in;
// once the thing is destroyed the slot's generation moves on and old handles read as invalid.
#include <cstdint>

namespace reef::render {

template <class Tag>
struct Id {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live thing, so a default Id is invalid
  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const Id&) const = default;
};

using MeshId = Id<struct MeshTag>;
using TextureId = Id<struct TextureTag>;
using ModelId = Id<struct ModelTag>;

}  // namespace reef::render
