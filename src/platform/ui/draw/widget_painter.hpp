#pragma once
// Draws the widgets of every canvas over the 3D picture, canvases by their sort order and each
// canvas's widgets in hierarchy order (later ones on top). A widget shows only while active in the
// hierarchy. Pictures are packed into the painter's atlas, so a screen of widgets is a handful of
// draw calls. The widget a pad or the keys have focused is framed over everything. The developer
// inspector (F1) is drawn last, never in headless pictures.
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/system.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef {

class Log;
struct ScreenRect;
struct ScreenSize;

class WidgetPainter : public System {
 public:
  WidgetPainter(std::unique_ptr<paint::Painter> painter, std::string assets_root);
  bool has_painter() const { return painter_ != nullptr; }
  paint::Painter& painter() { return *painter_; }

  // Draws every canvas into the bound framebuffer (called by the renderer after its 3D pass).
  void draw(Runtime& rt);
  void update(Runtime& rt) override;

 private:
  struct Picture {
    paint::SpriteId sprite{};
    float width = 0, height = 0;
  };
  const Picture& picture(Runtime& rt, const std::string& asset_path);
  // Drops the sprites of pictures made at run time that have been released.
  void drop_released_pictures(Runtime& rt);
  void log_error_once(const std::string& path, const std::string& why);
  void draw_focus_frame(const ScreenRect& r, const ScreenSize& screen);
  void request_scene_texts(Runtime& rt);

  std::unique_ptr<paint::Painter> painter_;
  std::string assets_root_;
  std::map<std::string, Picture, std::less<>> pictures_;  // failed ones too, so each is logged once
  std::map<std::string, Picture, std::less<>> memory_;    // pictures made at run time, by "memory:N"
  Log* log_ = nullptr;
  uint64_t texts_requested_for_load_ = ~uint64_t{0};
};

WidgetPainter* widget_painter(Runtime& rt);

}  // namespace reef
