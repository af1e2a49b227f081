/*
 * Holds a label's string and style as plain data; nothing here measures or draws the text.
 */
#pragma once
// A text label (UTF-8; Latin and Chinese).
#include <span>
#include <string>
#include <string_view>

#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

// Keep this order in step with the name list in widgets.cpp, which follows it entry by entry.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
std::span<const std::string_view> reef_enum_names(TextAlign);

class Text : public Component {
 public:
  std::string text;
  int font_size = 24;
  Color color = Color::black();
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;

  void set_text(std::string t) { text = std::move(t); }
};

}  // namespace reef
