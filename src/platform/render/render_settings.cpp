/*
 * Turns a render mode into a word for the log; a value outside the enum gives "unknown".
 */
#include "platform/render/render_settings.hpp"

namespace reef::render {

const char* render_mode_name(RenderMode mode) {
  switch (mode) {
    case RenderMode::Window: return "window";
    case RenderMode::Headless: return "headless";
    case RenderMode::Off: return "off";
  }
  return "unknown";
}

}  // namespace reef::render
