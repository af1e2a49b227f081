#pragma once
// The 32 collision layers: their names and which pairs of layers meet (a symmetric matrix).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/physics/physics_types.hpp"

namespace reef {

class LayerTable {
 public:
  LayerTable();

  static bool in_range(int layer) { return layer >= 0 && layer < kLayerCount; }
  // False when the layer is out of range or another layer already has the name; "" clears it.
  bool set_name(int layer, std::string_view name);
  std::string_view name(int layer) const;
  int from_name(std::string_view name) const;

  void set_collides(int a, int b, bool collides);
  bool collides(int a, int b) const { return (masks_[a] & layer_bit(b)) != 0; }
  uint32_t mask(int layer) const { return masks_[layer]; }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> masks_;
};

}  // namespace reef
