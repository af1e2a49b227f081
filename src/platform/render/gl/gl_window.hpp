#pragma once
// The SDL window (or offscreen surface) with its OpenGL 3.3 core context, and the event pump.
#include <memory>
#include <string>

#include "platform/render/render.hpp"

namespace reef {
class Log;
}

namespace reef::render::gl {

class GlWindow {
 public:
  // Opens the window and makes its context current; nullptr with the reason in `why` on failure.
  // Headless forces SDL's offscreen video driver, which renders through EGL without a display.
  static std::unique_ptr<GlWindow> open(const RenderSettings& settings, bool headless, Log& log,
                                        std::string& why);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  void poll();
  void set_event_handler(EventHandler handler) { on_event_ = std::move(handler); }
  void set_change_handler(WindowChangeHandler handler) { on_change_ = std::move(handler); }
  bool quit_requested() const { return quit_; }
  WindowState state() const { return state_; }
  // Headless, the picture keeps its size and fullscreen is only recorded and reported.
  void set_fullscreen(bool on);
  PixelSize drawable_size() const;
  bool vsync_active() const { return vsync_; }
  bool set_vsync(bool on);
  SDL_Window* native() const { return window_; }
  // True when SDL ended up on its offscreen driver (asked for, or no display to show a window on).
  bool offscreen() const { return offscreen_; }
  void swap();

 private:
  explicit GlWindow(Log& log) : log_(log) {}
  void resized(int width, int height);
  void settle_windowed_size();
  void cover_display(bool on);
  static constexpr int kSettlePolls = 30;  // about half a second of frames after leaving fullscreen

  Log& log_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool video_started_ = false;
  bool offscreen_ = false;
  bool managed_ = true;  // a window manager grants fullscreen; without one we cover the display
  WindowState state_;
  bool quit_ = false;
  bool vsync_ = false;
  int restoring_ = 0;  // polls left in which the windowed size is put back after fullscreen
  EventHandler on_event_;
  WindowChangeHandler on_change_;
};

}  // namespace reef::render::gl
