#pragma once
// Whether a window manager looks after the window. SDL's desktop fullscreen asks the window
// manager for it; on an X display with none, nothing would resize the window.
struct SDL_Window;

namespace reef::render::gl {

// True unless the window is on X11 and no window manager has announced itself on the root window.
bool window_manager_present(SDL_Window* window);

}  // namespace reef::render::gl
