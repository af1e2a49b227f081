#pragma once
// How the renderer starts, and the window state it reports back for the caller to store.
#include <cstddef>
#include <string>

namespace reef::render {

enum class RenderMode {
  Window,    // a real window on the display
  Headless,  // an offscreen surface of the chosen size (tests, command-line pictures)
  Off,       // nothing is drawn at all
};

struct RenderSettings {
  RenderMode mode = RenderMode::Window;
  std::string title = "Reef Strike";
  int width = 1280;  // window size in screen units, or the picture size when headless
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Downloaded pictures larger than this are refused before decoding.
  size_t download_max_bytes = 8u << 20;
  // Pictures wider or taller than this are refused before decoding (a small file can unpack huge).
  int image_max_dimension = 8192;
};

// What a settings store keeps: the last windowed size and whether the game is fullscreen.
struct WindowState {
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  constexpr bool operator==(const WindowState&) const = default;
};

const char* render_mode_name(RenderMode mode);

}  // namespace reef::render
