#pragma once
// Meshes on the GPU: one vertex array per mesh, its per-instance inputs fed from a shared buffer.
#include <epoxy/gl.h>

#include "platform/render/draw_batches.hpp"
#include "platform/render/mesh_data.hpp"

namespace reef::render::gl {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei index_count = 0;
};

GlMesh mesh_upload(const MeshData& data);
void mesh_free(GlMesh& mesh);
// Points the bound mesh's per-instance inputs at `first` in `instance_buffer`.
void mesh_bind_instances(GLuint instance_buffer, uint32_t first);

}  // namespace reef::render::gl
