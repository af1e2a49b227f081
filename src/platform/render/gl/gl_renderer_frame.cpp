// The GL backend's frame: queue, sort and batch, draw, grade, capture, present.
#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"

namespace reef::render::gl {

// Opens the Queuing state, without which frame_end_3d returns at once. The counters restart in
// pending_, while stats_ keeps the last finished frame's figures until frame_end_3d replaces them.
void GlRenderer::frame_begin(const Camera& camera, const Environment& environment) {
  camera_ = camera;
  environment_ = environment;
  draws_.clear();
  lines_.clear();
  pending_ = {};
  state_ = FrameState::Queuing;
}

// A stale mesh id still counts in meshes, so invalid_draws is a share of that total. The texture
// is resolved now, but draw_meshes looks the mesh up again because it may be destroyed in between.
void GlRenderer::mesh_draw(MeshId mesh, const Material& material, const Mat4& model) {
  ++pending_.meshes;
  if (!meshes_.get(mesh)) {
    ++pending_.invalid_draws;
    return;
  }
  draws_.push_back({mesh, texture_resolve(material.texture), material.unlit, instance_data(model, material)});
}

void GlRenderer::model_draw(ModelId model, const Mat4& transform, Color tint) {
  for (const ModelPart& part : model_parts(model)) {
    Material m = part.material;
    // The tint multiplies a copy, leaving the model's own material as it was; alpha 0.5 under tint
    // alpha 0.5 queues 0.25.
    m.color = {m.color.r * tint.r, m.color.g * tint.g, m.color.b * tint.b, m.color.a * tint.a};
    mesh_draw(part.mesh, m, transform);
  }
}

void GlRenderer::line_draw(const Line& line) {
  ++pending_.lines;
  lines_.push_back(line);
}

// Looks locations up by name, so one method serves both the mesh and line programs. The program
// must be made current first, since glUniform calls write to the current one, and it stays current
// for the caller's own uniforms and draws.
void GlRenderer::set_frame_uniforms(GLuint program, const Mat4& view_proj) {
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "u_view_proj"), 1, GL_FALSE, view_proj.m);
  const Fog& fog = environment_.fog;
  glUniform1i(glGetUniformLocation(program, "u_fog_enabled"), fog.enabled ? 1 : 0);
  glUniform3f(glGetUniformLocation(program, "u_fog_color"), fog.color.r, fog.color.g, fog.color.b);
  glUniform1f(glGetUniformLocation(program, "u_fog_density"), fog.density);
  const Vec3& eye = camera_.position;
  glUniform3f(glGetUniformLocation(program, "u_camera_pos"), eye.x, eye.y, eye.z);
}

void GlRenderer::draw_meshes(const Mat4& view_proj) {
  if (draws_.empty()) return;
  std::vector<DrawBatch> batches = draw_batches_build(draws_, instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  size_t bytes = instances_.size() * sizeof(InstanceData);
  // Grows to at least double, so a slowly rising count does not resize every frame: from 1000
  // bytes, needing 1200 gives 2000 and needing 5000 gives 5000.
  if (bytes > instance_capacity_) instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
  // Orphaning the old storage lets the driver keep drawing from it while this frame's data goes in.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());

  set_frame_uniforms(mesh_program_.id, view_proj);
  const DirectionalLight& sun = environment_.sun;
  // The shader wants the direction towards the light, so the sun's is reversed. It is normalised
  // here because the fragment shader uses it as it comes.
  Vec3 to_light = (-sun.direction).normalized();
  glUniform3f(mesh_program_.to_light, to_light.x, to_light.y, to_light.z);
  glUniform3f(mesh_program_.light_color, sun.color.r * sun.intensity, sun.color.g * sun.intensity,
              sun.color.b * sun.intensity);
  const Color& ambient = environment_.ambient;
  glUniform3f(mesh_program_.ambient, ambient.r, ambient.g, ambient.b);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see mesh_data.hpp
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  // Matches neither 0 nor 1, so the first batch always sets the uniform.
  int unlit = -1;
  TextureId bound_texture;
  for (const DrawBatch& batch : batches) {
    if (int(batch.unlit) != unlit) glUniform1i(mesh_program_.unlit, unlit = int(batch.unlit));
    // Meshes or textures destroyed after their draw was queued are skipped or drawn magenta.
    const GlMesh* mesh = meshes_.get(batch.mesh);
    if (!mesh) {
      // These instances passed the check in mesh_draw, so they are counted as invalid only here, a
      // whole batch at once.
      pending_.invalid_draws += int(batch.count);
      continue;
    }
    if (batch.texture != bound_texture) {
      const GlTexture* texture = textures_.get(batch.texture);
      glBindTexture(GL_TEXTURE_2D, (texture ? texture : textures_.get(placeholder_texture_))->name);
      // Remembers the id asked for, not the texture bound, so a run of batches sharing one
      // destroyed texture fetches the placeholder once.
      bound_texture = batch.texture;
    }
    glBindVertexArray(mesh->vao);
    // glDrawElementsInstanced counts instances from 0, so the batch's place in the shared buffer
    // has to come from the attribute bindings, set after its vertex array is bound.
    mesh_bind_instances(instance_buffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->index_count, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
    ++pending_.draw_calls;
  }
  glBindVertexArray(0);
}

void GlRenderer::draw_lines(const Mat4& view_proj) {
  line_vertices_.clear();
  line_quads_build(lines_, camera_.position, line_vertices_);
  if (line_vertices_.empty()) return;
  set_frame_uniforms(line_program_, view_proj);
  glBindBuffer(GL_ARRAY_BUFFER, line_buffer_);
  size_t bytes = line_vertices_.size() * sizeof(LineVertex);
  if (bytes > line_capacity_) line_capacity_ = std::max(bytes, line_capacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(line_capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), line_vertices_.data());
  // Both faces show, and see-through colours blend over what is behind without hiding it.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(line_vao_);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(line_vertices_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++pending_.draw_calls;
}

// Does its work once per frame_begin; a second call finds the state already Drawn. An empty window
// skips the drawing but still resets the GL state and publishes the counters.
void GlRenderer::frame_end_3d() {
  if (state_ != FrameState::Queuing) return;
  state_ = FrameState::Drawn;
  PixelSize size = window_->drawable_size();
  if (!size.empty()) {
    // begin() is tried only when grading is on. If it fails, the scene goes straight to the
    // window, ungraded.
    bool graded = camera_.grading.enabled && color_pass_.begin(size);
    if (camera_.grading.enabled && !graded && !grading_refused_) {
      log_.error("render: the driver refused a {}x{} target for the colour effect; drawing without it",
                 size.width, size.height);
      // Keeps the error to one log line instead of one per frame.
      grading_refused_ = true;
    }
    if (!graded) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_SCISSOR_TEST);  // a 2D pass may leave clipping on
    const Color& clear = camera_.clear_color;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The view applies first, then the projection. The aspect ratio divides by the height, which
    // the empty check above keeps from being zero.
    Mat4 view_proj =
        camera_projection(camera_, float(size.width) / float(size.height)) * camera_view(camera_);
    draw_meshes(view_proj);
    draw_lines(view_proj);
    if (graded) {
      color_pass_.finish(camera_.grading, size);
      ++pending_.draw_calls;
    }
  }
  // Ready for the 2D overlay: the window framebuffer, the whole frame, painter's order.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Published in one go, so readers get a completed frame's figures, not a count in progress.
  stats_ = pending_;
}

void GlRenderer::read_frame() {
  PixelSize size = window_->drawable_size();
  if (size.empty()) return;
  Image image{size.width, size.height, 3, std::vector<uint8_t>(size_t(size.width) * size_t(size.height) * 3)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed tightly in the image: 5 RGB pixels take 15 bytes, but the default alignment of
  // 4 would write 16 and run past the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
  // OpenGL returns the bottom row first.
  image_flip_rows(image);
  captured_ = std::move(image);
}

void GlRenderer::frame_present() {
  // Lets a caller with no 2D overlay skip frame_end_3d.
  if (state_ == FrameState::Queuing) frame_end_3d();
  // A request made with no 3D frame drawn waits for the next one.
  if (capture_wanted_ && state_ == FrameState::Drawn) {
    // Has to come before the swap, after which the back buffer's contents are undefined.
    read_frame();
    capture_wanted_ = false;
  }
  window_->swap();
  frame_fence_.frame_submitted();
  state_ = FrameState::Idle;
}

std::optional<Image> GlRenderer::capture_take() {
  std::optional<Image> out = std::move(captured_);
  // A moved-from optional still holds a value, so without this the next call would return a hollow
  // image instead of nothing.
  captured_.reset();
  return out;
}

}  // namespace reef::render::gl
