#pragma once
// The painter for runs without a picture (tests of game logic, the autoplayer, servers): accepts
// every call in the same order rules as the GL painter, draws nothing and counts what it was asked.
#include "platform/base/log.hpp"
#include "platform/base/slot_pool.hpp"
#include "platform/ui/paint/frame_gate.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

class NullPainter final : public Painter {
 public:
  explicit NullPainter(Log& log);

  void begin_frame(int width, int height, float dt_seconds = 1.0f / 60.0f) override;
  void render() override;

  SpriteId sprite_create(const SpriteDef& def) override;
  void sprite_destroy(SpriteId id) override { sprites_.erase(id); }
  bool sprite_valid(SpriteId id) const override { return sprites_.get(id) != nullptr; }
  void request_text(std::string_view) override {}

  void draw_rect(const Rect& rect, Color color) override;
  void draw_image(const ImageDraw& image) override;
  void draw_text(const TextDraw& text) override;
  void draw_line(Vec2 from, Vec2 to, Color color, float thickness = 1.0f) override;
  // Lays out with rough advances (half the size for Latin, the full size for CJK).
  Vec2 measure_text(std::string_view utf8, float size, float wrap_width = 0) const override;

  ImGuiContext* imgui_context() override { return nullptr; }
  void set_inspector(std::function<void()> draw) override { inspector_ = std::move(draw); }
  void set_inspector_visible(bool visible) override { inspector_visible_ = visible; }
  bool inspector_visible() const override { return inspector_visible_; }

  PaintStats stats() const override { return stats_; }

 private:
  struct SpriteSize {
    int width = 0, height = 0;
  };

  Log& log_;
  FrameGate gate_;
  SlotPool<SpriteId, SpriteSize> sprites_;
  std::function<void()> inspector_;  // kept, never run: there is no ImGui context to draw with
  bool inspector_visible_ = false;
  PaintStats stats_;
};

}  // namespace reef::paint
