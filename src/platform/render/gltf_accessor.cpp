/*
 * Turns a glTF accessor into a pointer, count and stride, then reads single elements through that
 * view. All checking against the buffer happens once in accessor_view; the two readers do none, so
 * they need a view it filled and an index below its count.
 */
#include "platform/render/gltf_accessor.hpp"

#include <cstring>

namespace reef::render {

bool accessor_view(const tinygltf::Model& m, int index, int type, AccessorView& out, std::string& why) {
  if (index < 0 || size_t(index) >= m.accessors.size()) {
    why = "accessor index out of range";
    return false;
  }
  const tinygltf::Accessor& a = m.accessors[size_t(index)];
  if (a.sparse.isSparse || a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) {
    why = "sparse or unbacked accessors are not supported";
    return false;
  }
  if (a.type != type) {
    why = "accessor has the wrong element type";
    return false;
  }
  int component_size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
  if (component_size <= 0 || components <= 0) {
    why = "accessor has an unknown component type";
    return false;
  }
  const tinygltf::BufferView& view = m.bufferViews[size_t(a.bufferView)];
  if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) {
    why = "buffer view names no buffer";
    return false;
  }
  const std::vector<unsigned char>& buffer = m.buffers[size_t(view.buffer)].data;
  size_t element = size_t(component_size) * size_t(components);
  // A byteStride of 0 means the elements are packed end to end.
  size_t stride = view.byteStride ? view.byteStride : element;
  // Written as divisions and subtractions only, so that huge counts or offsets cannot wrap around.
  bool view_fits = view.byteLength <= buffer.size() && view.byteOffset <= buffer.size() - view.byteLength;
  // Each comparison guards the subtraction after it, and a stride of at least one element rules
  // out dividing by zero. With a 100-byte view, offset 4, element 12 and stride 16, (100 - 4 - 12)
  // / 16 is 5, so up to 6 elements fit.
  bool elements_fit = stride >= element && a.byteOffset <= view.byteLength &&
                      element <= view.byteLength - a.byteOffset &&
                      (a.count == 0 || (view.byteLength - a.byteOffset - element) / stride >= a.count - 1);
  if (!view_fits || !elements_fit) {
    why = "accessor reaches past its buffer";
    return false;
  }
  // Points into the model's own buffer, so the view lasts only as long as that data stays put.
  out = {buffer.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType, a.normalized};
  return true;
}

float accessor_float(const AccessorView& v, size_t i, int c) {
  const uint8_t* p = v.data + i * v.stride;
  switch (v.component_type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // Copied because the file's offsets may leave the value unaligned for a direct read.
      std::memcpy(&f, p + c * 4, 4);
      return f;
    }
    // A normalised byte of 51 reads as 0.2, a plain one as 51.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return float(p[c]) / (v.normalized ? 255.0f : 1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p + c * 2, 2);
      return float(s) / (v.normalized ? 65535.0f : 1.0f);
    }
    default: return 0.0f;
  }
}

uint32_t accessor_index(const AccessorView& v, size_t i) {
  const uint8_t* p = v.data + i * v.stride;
  switch (v.component_type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t s;
      std::memcpy(&s, p, 2);
      return s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t u;
      std::memcpy(&u, p, 4);
      return u;
    }
    default: return UINT32_MAX;
  }
}

}  // namespace reef::render
