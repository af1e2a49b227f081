// The browser's WebGL 2 is OpenGL ES 3.0 with no loader: the renderer's calls come straight from
// the ES 3 header, and the version checks it makes of the desktop loader answer for ES 3.0.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return true; }
inline int epoxy_gl_version() { return 33; }
