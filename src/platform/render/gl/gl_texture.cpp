/*
 * Turns 8-bit RGB or RGBA pixels into a mipmapped OpenGL texture and deletes it again, with the GL
 * context current for both.
 */
#include "platform/render/gl/gl_texture.hpp"

namespace reef::render::gl {

GlTexture texture_upload(const Image& image) {
  // The exact size match keeps glTexImage2D from reading past the pixels: 2x2 RGB must be 12
  // bytes.
  bool shaped = image.width > 0 && image.height > 0 && (image.channels == 3 || image.channels == 4) &&
                image.pixels.size() == size_t(image.width) * size_t(image.height) * size_t(image.channels);
  if (!shaped) return {};
  GlTexture texture{0, image.size()};
  glGenTextures(1, &texture.name);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  // Three RGB pixels make a 9-byte row; the default alignment would step 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The sized format matches the data's: OpenGL ES takes no other pairing.
  GLenum format = image.channels == 4 ? GL_RGBA : GL_RGB;
  GLint internal = image.channels == 4 ? GL_RGBA8 : GL_RGB8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

void texture_free(GlTexture& texture) {
  glDeleteTextures(1, &texture.name);
  // Clearing the name makes a second call harmless, as OpenGL ignores name 0.
  texture = {};
}

}  // namespace reef::render::gl
