/*
 * Compiles a vertex and a fragment shader and links them into a program. The first step to fail
 * writes its stage and the driver's log to `why`, and the shaders or program made up to then are
 * deleted before 0 is returned.
 */
#include "platform/render/gl/gl_program.hpp"

namespace reef::render::gl {

namespace {
std::string shader_log(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating zero, so the text gets room for it; with no log the length
  // is 0.
  std::string text(size_t(length > 0 ? length : 0), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text;
}

GLuint compile(GLenum stage, const char* source, std::string& why) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  why = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shader_log(shader);
  glDeleteShader(shader);
  return 0;
}
}  // namespace

GLuint program_build(const char* vertex, const char* fragment, std::string& why) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, why);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, why);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string text(size_t(length > 0 ? length : 0), '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, text.data());
  why = "link: " + text;
  glDeleteProgram(program);
  return 0;
}

}  // namespace reef::render::gl
