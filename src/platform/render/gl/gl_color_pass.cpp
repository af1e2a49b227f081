/*
 * Redirects the 3D pass into an offscreen colour texture and grades that texture onto the window.
 * `init` must succeed first; a graded frame then runs `begin`, the scene's draws and `finish`. The
 * target is kept between frames and rebuilt only when the size changes.
 */
#include "platform/render/gl/gl_color_pass.hpp"

#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_shaders.hpp"

namespace reef::render::gl {

GlColorPass::~GlColorPass() {
  release_target();
  if (program_) glDeleteProgram(program_);
  if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

bool GlColorPass::init(std::string& why) {
  program_ = program_build(kGradeVertex, kGradeFragment, why);
  if (!program_) return false;
  glUseProgram(program_);
  // Texture unit 0 is the one `finish` binds the picture to.
  glUniform1i(glGetUniformLocation(program_, "u_source"), 0);
  tint_ = glGetUniformLocation(program_, "u_tint");
  contrast_ = glGetUniformLocation(program_, "u_contrast");
  saturation_ = glGetUniformLocation(program_, "u_saturation");
  // A core profile refuses to draw without a bound vertex array, even when no attributes are read.
  glGenVertexArrays(1, &empty_vao_);
  return true;
}

void GlColorPass::release_target() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Clearing the size as well makes the next `begin` build a new target, and a repeated release
  // finds nothing to delete.
  framebuffer_ = color_ = depth_ = 0;
  target_size_ = {};
}

bool GlColorPass::begin(PixelSize size) {
  if (size != target_size_) {
    release_target();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level, so without
    // this line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // The window framebuffer is bound again and the size stays empty, so the next call tries
      // afresh.
      release_target();
      return false;
    }
    target_size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void GlColorPass::finish(const ColorGrading& grading, PixelSize size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.width, size.height);
  // These stay off after the call, so whatever draws next must set the state it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniform3f(tint_, grading.tint.r, grading.tint.g, grading.tint.b);
  glUniform1f(contrast_, grading.contrast);
  glUniform1f(saturation_, grading.saturation);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace reef::render::gl
