#pragma once
// Textures on the GPU: repeating, mipmapped, straight from top-down image rows (v = 0 is the top).
#include <epoxy/gl.h>

#include "platform/render/pixel_image.hpp"

namespace reef::render::gl {

struct GlTexture {
  GLuint name = 0;
  PixelSize size;
};

// Uploads an RGB or RGBA image; a malformed image gives name 0.
GlTexture texture_upload(const Image& image);
void texture_free(GlTexture& texture);

}  // namespace reef::render::gl
