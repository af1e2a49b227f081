/*
 * Keeps layer names unique and the meeting matrix symmetric, with one 32-bit mask per layer.
 * set_name checks its range, while set_collides indexes masks_ directly, so its callers check
 * first.
 */
#include "platform/physics/layer_table.hpp"

namespace reef {

LayerTable::LayerTable() {
  masks_.fill(kAllLayers);
  names_[0] = "Default";
}

bool LayerTable::set_name(int layer, std::string_view name) {
  if (!in_range(layer)) return false;
  if (!name.empty()) {
    int owner = from_name(name);
    // A layer may be given the name it already has; only a different owner is a clash.
    if (owner >= 0 && owner != layer) return false;
  }
  names_[layer] = std::string(name);
  return true;
}

std::string_view LayerTable::name(int layer) const { return in_range(layer) ? names_[layer] : ""; }

int LayerTable::from_name(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

void LayerTable::set_collides(int a, int b, bool collides) {
  if (collides) {
    masks_[a] |= layer_bit(b);
    masks_[b] |= layer_bit(a);
  } else {
    masks_[a] &= ~layer_bit(b);
    masks_[b] &= ~layer_bit(a);
  }
}

}  // namespace reef
