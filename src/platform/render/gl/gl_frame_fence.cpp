#include "platform/render/gl/gl_frame_fence.hpp"

#include <cstdint>

namespace reef::render::gl {

GlFrameFence::~GlFrameFence() {
  for (size_t i = 0; i < count_; ++i) glDeleteSync(fences_[(first_ + i) % fences_.size()]);
}

void GlFrameFence::frame_submitted() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) return;  // a lost context: nothing to wait for
  fences_[(first_ + count_) % fences_.size()] = fence;
  ++count_;
  while (count_ > kFramesInFlight) {
    GLsync oldest = fences_[first_];
    // One second at a time; a wait that fails (lost context) gives up on the frame.
    constexpr GLuint64 kSecond = 1'000'000'000;
    GLenum result;
    do {
      result = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    } while (result == GL_TIMEOUT_EXPIRED);
    glDeleteSync(oldest);
    first_ = (first_ + 1) % fences_.size();
    --count_;
  }
}

}  // namespace reef::render::gl
