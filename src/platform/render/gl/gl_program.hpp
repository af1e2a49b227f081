#pragma once
// Compiling and linking GLSL programs.
#include <epoxy/gl.h>

#include <string>

namespace reef::render::gl {

// A linked program, or 0 with the compiler's complaint in `why`.
GLuint program_build(const char* vertex, const char* fragment, std::string& why);

}  // namespace reef::render::gl
