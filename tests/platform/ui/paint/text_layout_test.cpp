// Line breaking and alignment with a fixed advance of 10 px a character, so widths are counts.
#include "platform/ui/paint/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reef::paint {
namespace {

// Spaces and punctuation count 10 px too, so a wrap width of 60 holds six characters of any
// script.
const AdvanceFn kTen = [](char32_t) { return 10.0f; };

// Each TextLine is a half-open range of byte offsets into the text, not a copy, so the text has to
// outlive the lines.
std::vector<std::string> lines_of(std::string_view text, float wrap) {
  std::vector<TextLine> lines;
  text_break_lines(text, wrap, kTen, lines);
  std::vector<std::string> out;
  for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

struct BreakCase {
  const char* name;
  const char* text;
  // In pixels; 0 turns wrapping off and leaves only newlines to break at.
  float wrap;
  std::vector<std::string> lines;
};

TEST(UiPaintTextBreak, BreaksWhereAReaderExpects) {
  // In "恭喜，你好" at 25 px two characters fit, but the comma may not start a line, so 喜 moves down
  // with it. In "ab（金币）" at 35 px three fit, but the opening mark may not end a line and moves
  // down; then 币 follows it to stay with the closing mark. Only \n breaks a line, so the \r stays
  // in the text of its line.
  const BreakCase cases[] = {
      {"no wrap keeps one line", "hello world", 0, {"hello world"}},
      {"newlines always break", "ab\ncd\r\nef", 0, {"ab", "cd\r", "ef"}},
      {"trailing newline gives an empty line", "ab\n", 0, {"ab", ""}},
      {"wrap at the space", "hello world", 60, {"hello", "world"}},
      {"runs of spaces are dropped at the break", "aa   bb", 40, {"aa", "bb"}},
      {"fitting exactly stays", "abc def", 70, {"abc def"}},
      {"a word wider than the line is cut", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"leading spaces stay on the first line", "  ab cd", 50, {"  ab", "cd"}},
      {"CJK breaks between characters", "恭喜你获得金币", 30, {"恭喜你", "获得金", "币"}},
      {"no line starts with a closing mark", "恭喜，你好", 25, {"恭", "喜，", "你好"}},
      {"no line ends with an opening mark", "ab（金币）", 35, {"ab", "（金", "币）"}},
      {"mixed text breaks at either", "Gold 金币不足", 60, {"Gold 金", "币不足"}},
      {"wrapping keeps explicit newlines", "aa bb\ncc", 30, {"aa", "bb", "cc"}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(lines_of(c.text, c.wrap), c.lines) << c.name;
  }
}

TEST(UiPaintTextBreak, LineWidthsLeaveOutTrailingSpaces) {
  std::vector<TextLine> lines;
  text_break_lines("ab  \n  cd", 0, kTen, lines);
  // Stops here on a wrong count, since the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].width, 20);
  EXPECT_EQ(lines[1].width, 40);
  EXPECT_EQ(text_measure("", 16, 0, kTen), (Vec2{0, 0}));
  // The widest line, "hello" or "world", is 50 px, and two lines of 16 px make 32. The space at
  // the break adds nothing.
  EXPECT_EQ(text_measure("hello world", 16, 60, kTen), (Vec2{50, 32}));
}

TEST(UiPaintTextAlign, LinesLandWhereTheAlignmentSays) {
  const Rect rect{10, 20, 100, 50};  // top at 70
  struct Case {
    HAlign h;
    VAlign v;
    int index;
    Vec2 origin;  // top-left of the line
  };
  // Two lines of 10 px, this one 40 px wide.
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 0, {10, 70}},      {HAlign::Left, VAlign::Top, 1, {10, 60}},
      {HAlign::Center, VAlign::Middle, 0, {40, 55}}, {HAlign::Center, VAlign::Middle, 1, {40, 45}},
      {HAlign::Right, VAlign::Bottom, 0, {70, 40}},  {HAlign::Right, VAlign::Bottom, 1, {70, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_line_origin(rect, 40, c.index, 2, 10, c.h, c.v), c.origin)
        << int(c.h) << "/" << int(c.v) << " line " << c.index;
  }
}

}  // namespace
}  // namespace reef::paint
