#pragma once
// The camera's colour-grading effect: the 3D pass draws into an offscreen target of the frame's
// size, then one full-screen triangle grades it into the window framebuffer.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/view_camera.hpp"

namespace reef::render::gl {

class GlColorPass {
 public:
  GlColorPass() = default;
  GlColorPass(const GlColorPass&) = delete;
  GlColorPass& operator=(const GlColorPass&) = delete;
  ~GlColorPass();

  // Builds the grading program; false with the reason when it cannot.
  bool init(std::string& why);
  // Binds the offscreen target, (re)made at `size`; false when the driver refuses it.
  bool begin(PixelSize size);
  // Grades the offscreen picture into the window framebuffer, which is left bound.
  void finish(const ColorGrading& grading, PixelSize size);

 private:
  void release_target();

  GLuint program_ = 0;
  GLuint empty_vao_ = 0;
  GLint tint_ = -1, contrast_ = -1, saturation_ = -1;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  PixelSize target_size_;
};

}  // namespace reef::render::gl
