#pragma once
// Line breaking and alignment of a text inside a rectangle, apart from any font: the caller gives
// the advance of each character at the size it draws.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

// One line: bytes [begin, end) of the text; width without its trailing spaces.
struct TextLine {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
};

using AdvanceFn = std::function<float(char32_t)>;

// Breaks at '\n' ("\r\n" too) and, when wrap_width > 0, before a character that would pass it:
// at the last space (which is dropped), else between CJK characters (never before closing
// punctuation such as '，' or '。' nor after opening one), else inside the word. A wrapped line
// starts without its leading spaces. Writes into `out` (cleared first), so a caller can reuse it.
void text_break_lines(std::string_view text, float wrap_width, const AdvanceFn& advance,
                      std::vector<TextLine>& out);

// Width of the widest line and height of all lines of `line_height`; (0, 0) for an empty text.
Vec2 text_measure(std::string_view text, float line_height, float wrap_width, const AdvanceFn& advance);

// Top-left corner (canvas space, y up, so the line's TOP) of line `index` of `count` lines of
// `line_height`, aligned in `rect`.
Vec2 text_line_origin(const Rect& rect, float line_width, int index, int count, float line_height,
                      HAlign h_align, VAlign v_align);

}  // namespace reef::paint
