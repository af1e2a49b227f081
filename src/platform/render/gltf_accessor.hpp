#pragma once
// Reading glTF accessors with every offset, stride and count checked against the buffer first, so
// a hostile file cannot make the loader read outside it.
#include <tiny_gltf.h>

#include <cstdint>
#include <string>

namespace reef::render {

// A checked view of an accessor's elements inside its buffer.
struct AccessorView {
  const uint8_t* data = nullptr;
  size_t count = 0;
  size_t stride = 0;
  int component_type = 0;
  bool normalized = false;
};

// Fills `out` for accessor `index` of element type `type` (TINYGLTF_TYPE_*); false and `why` when
// it is missing, sparse, of another type, or reaches past its buffer view or buffer.
bool accessor_view(const tinygltf::Model& model, int index, int type, AccessorView& out, std::string& why);
// Component `c` of element `i` as a float (float, or unsigned byte/short, scaled when normalised).
float accessor_float(const AccessorView& view, size_t i, int c);
// Element `i` of an index accessor; UINT32_MAX for a component type indices cannot have.
uint32_t accessor_index(const AccessorView& view, size_t i);

}  // namespace reef::render
