/*
 * Applies the frame order through the gate and counts accepted calls, without ImGui or GL behind
 * it.
 */
#include "platform/ui/paint/null_painter.hpp"

#include "platform/ui/paint/sprite_check.hpp"
#include "platform/ui/paint/text_layout.hpp"

namespace reef::paint {

NullPainter::NullPainter(Log& log) : log_(log), gate_(log) {}

void NullPainter::begin_frame(int, int, float) {
  // The dropped-frame result is ignored, since no drawing state is left to clean up.
  gate_.begin();
  ++stats_.frames;
}

void NullPainter::render() { gate_.end(); }

SpriteId NullPainter::sprite_create(const SpriteDef& def) {
  // Uses the same check as PaintAtlas, so a definition refused there is refused here too.
  if (std::string problem = sprite_def_check(def); !problem.empty()) {
    log_.error("paint: sprite {}x{} rejected: {}", def.width, def.height, problem);
    return {};
  }
  // Stores only the size; the pixels are not kept.
  return sprites_.insert({def.width, def.height});
}

void NullPainter::draw_rect(const Rect&, Color) {
  if (gate_.accept("draw_rect", stats_)) ++stats_.rects;
}

void NullPainter::draw_image(const ImageDraw&) {
  if (gate_.accept("draw_image", stats_)) ++stats_.images;
}

void NullPainter::draw_text(const TextDraw&) {
  if (gate_.accept("draw_text", stats_)) ++stats_.texts;
}

void NullPainter::draw_line(Vec2, Vec2, Color, float) {
  if (gate_.accept("draw_line", stats_)) ++stats_.lines;
}

Vec2 NullPainter::measure_text(std::string_view utf8, float size, float wrap_width) const {
  if (!(size > 0)) return {};
  // At size 20, 'a' advances 10 and U+4E2D advances 20.
  return text_measure(utf8, size, wrap_width,
                      [size](char32_t c) { return c >= 0x2E80 ? size : size * 0.5f; });
}

}  // namespace reef::paint
