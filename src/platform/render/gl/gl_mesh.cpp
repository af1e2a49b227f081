/*
 * Uploads meshes and wires their vertex arrays. The per-vertex layout and the index buffer are
 * recorded once at upload, while the per-instance inputs are only enabled there, because their
 * starting offset changes from batch to batch. A draw must therefore bind the mesh's vertex array
 * and call `mesh_bind_instances` before it is issued.
 */
#include "platform/render/gl/gl_mesh.hpp"

#include <cstddef>

#include "platform/render/gl/gl_shaders.hpp"

namespace reef::render::gl {

namespace {
// With a buffer bound, GL reads the attribute pointer as a byte offset into that buffer.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlMesh mesh_upload(const MeshData& data) {
  GlMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indices);
  // The bound vertex array remembers this binding, so it must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  mesh.index_count = GLsizei(data.indices.size());

  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv)));
  // A divisor of 1 advances these inputs once per instance instead of once per vertex.
  for (GLuint a = kModel0; a <= kUvTransform; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return mesh;
}

void mesh_free(GlMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
  mesh = {};
}

void mesh_bind_instances(GLuint instance_buffer, uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  // The batch's start goes into the pointers, as ES 3.0 has no base-instance draw. One instance is
  // 33 floats, 132 bytes, so with `first` 2 the colour begins at 264 + 100 = 364.
  size_t base = size_t(first) * sizeof(InstanceData);
  constexpr GLsizei stride = sizeof(InstanceData);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(kModel0 + col, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(InstanceData, model) + col * 4 * sizeof(float)));
  // A matrix input takes one location per column; these columns are three packed floats, 12 bytes
  // apart.
  for (GLuint col = 0; col < 3; ++col)
    glVertexAttribPointer(kNormal0 + col, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(InstanceData, normal) + col * 3 * sizeof(float)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(kUvTransform, 4, GL_FLOAT, GL_FALSE, stride,
                        offset(base + offsetof(InstanceData, uv)));
}

}  // namespace reef::render::gl
