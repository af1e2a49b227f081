#include "platform/render/gl/window_manager.hpp"

namespace reef::render::gl {

// A page's canvas is sized and made fullscreen by the browser.
bool window_manager_present(SDL_Window*) { return true; }

}  // namespace reef::render::gl
