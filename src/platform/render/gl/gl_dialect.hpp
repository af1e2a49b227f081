#pragma once
// The one place where the desktop's OpenGL 3.3 core and the browser's WebGL 2 (OpenGL ES 3.0)
// differ for the renderer and the painter: the context asked for and the shaders' first lines.
// The renderer's calls are all in ES 3.0.
namespace reef::render::gl {

#ifdef __EMSCRIPTEN__
#define REEF_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"
inline constexpr bool kOpenGlEs = true;
inline constexpr int kContextMajor = 3, kContextMinor = 0;
inline constexpr const char* kImGuiGlsl = "#version 300 es";
#else
#define REEF_GLSL_HEADER "#version 330 core\n"
inline constexpr bool kOpenGlEs = false;
inline constexpr int kContextMajor = 3, kContextMinor = 3;
inline constexpr const char* kImGuiGlsl = "#version 330 core";
#endif

}  // namespace reef::render::gl
