#include "platform/ui/paint/text_layout.hpp"

#include <algorithm>

#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {
namespace {

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that must not begin a line.
bool is_closing(char32_t c) {
  for (char32_t p : U"，。、；：！？）」』】》〉”’,.;:!?)]}") {
    if (c == p) return true;
  }
  return false;
}

// Punctuation that must not end a line.
bool is_opening(char32_t c) {
  for (char32_t p : U"（「『【《〈“‘([{") {
    if (c == p) return true;
  }
  return false;
}

float trimmed_width(std::string_view text, size_t begin, size_t end, const AdvanceFn& advance) {
  float width = 0, up_to_last_ink = 0;
  for (size_t pos = begin; pos < end;) {
    const char32_t c = utf8_next(text, pos);
    if (c == '\r') continue;
    width += advance(c);
    if (!is_space(c)) up_to_last_ink = width;
  }
  return up_to_last_ink;
}

}  // namespace

void text_break_lines(std::string_view text, float wrap_width, const AdvanceFn& advance,
                      std::vector<TextLine>& out) {
  out.clear();
  const auto push = [&](size_t begin, size_t end) {
    out.push_back({begin, end, trimmed_width(text, begin, end, advance)});
  };
  const bool wrap = wrap_width > 0;
  size_t line_begin = 0;
  float width = 0;            // of the current line so far
  size_t break_at = 0;        // the line may end here...
  size_t resume_at = 0;       // ...and the next one start here
  float width_at_resume = 0;  // width of the current line up to resume_at
  bool can_break = false;
  char32_t previous = 0;
  bool ink = false;  // a visible character since the line began: spaces before it cannot break

  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    const char32_t c = utf8_next(text, pos);
    if (c == '\n') {
      push(line_begin, at);
      line_begin = pos, width = 0, can_break = false, previous = 0, ink = false;
      continue;
    }
    if (c == '\r') continue;
    const float w = advance(c);
    // Between CJK characters a line may break right before this one.
    if (at > line_begin && (is_cjk(c) || is_cjk(previous)) && !is_closing(c) && !is_opening(previous) &&
        !is_space(previous) && !is_space(c)) {
      break_at = at, resume_at = at, width_at_resume = width, can_break = true;
    }
    // Spaces may hang past the edge; the next visible character breaks the line at them, so a
    // wrapped line never starts with a space.
    if (wrap && at > line_begin && width + w > wrap_width && !is_space(c)) {
      if (can_break) {
        push(line_begin, break_at);
        line_begin = resume_at, width -= width_at_resume;
      } else {
        push(line_begin, at);
        line_begin = at, width = 0;
      }
      can_break = false;
    }
    // A space is a break that drops it (and the spaces after it).
    if (is_space(c) && ink) {
      if (!is_space(previous)) break_at = at;
      resume_at = pos, width_at_resume = width + w, can_break = true;
    }
    width += w;
    previous = c;
    ink |= !is_space(c);
  }
  push(line_begin, text.size());
}

Vec2 text_measure(std::string_view text, float line_height, float wrap_width, const AdvanceFn& advance) {
  if (text.empty()) return {};
  std::vector<TextLine> lines;
  text_break_lines(text, wrap_width, advance, lines);
  float widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return {widest, line_height * static_cast<float>(lines.size())};
}

Vec2 text_line_origin(const Rect& rect, float line_width, int index, int count, float line_height,
                      HAlign h_align, VAlign v_align) {
  float x = rect.x;
  if (h_align == HAlign::Center) x += (rect.width - line_width) * 0.5f;
  if (h_align == HAlign::Right) x += rect.width - line_width;
  const float block = line_height * static_cast<float>(count);
  float top = rect.top();
  if (v_align == VAlign::Middle) top = rect.top() - (rect.height - block) * 0.5f;
  if (v_align == VAlign::Bottom) top = rect.y + block;
  return {x, top - line_height * static_cast<float>(index)};
}

}  // namespace reef::paint
