// Decoding scene texts and collecting the characters the atlas must bake.
#include "platform/ui/paint/glyph_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {
namespace {

// utf8_next() moves `pos` on itself, and the loop ends only because it does so for bad bytes too.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < s.size();) out.push_back(utf8_next(s, pos));
  return out;
}

TEST(UiPaintUtf8, DecodesGoodTextAndReplacesBadBytesOneByOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  // A bad sequence costs one U+FFFD per byte: 恭 is E6 81 AD, so without its last byte it gives
  // two. Some literals are split because a hex escape would otherwise take the following 'a' as
  // another digit.
  const Case cases[] = {
      {"ASCII", "Ab", {'A', 'b'}},
      {"Latin-1", "é", {0xE9}},
      {"CJK", "恭喜", {0x606D, 0x559C}},
      {"beyond the BMP", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lone continuation",
       "\x80"
       "a",
       {0xFFFD, 'a'}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"cut short at the end", "a\xE6\x81", {'a', 0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"bad continuation",
       "\xE6"
       "ab",
       {0xFFFD, 'a', 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.name;
}

TEST(UiPaintGlyphSet, StartsWithLatinAndAddsOnlyNewBakeableCharacters) {
  GlyphSet set;
  EXPECT_TRUE(set.contains('A'));
  EXPECT_TRUE(set.contains(0xE9));
  EXPECT_TRUE(set.contains(kReplacementChar));
  // Sizes are compared with the starting set, so the test does not depend on how many characters
  // that holds.
  const int base = set.size();
  EXPECT_EQ(set.add_text("恭喜恭 Hi\n"), 2) << "repeats, Latin and control characters add nothing";
  EXPECT_FALSE(set.add(0x1F600)) << "beyond what ImGui's 16-bit characters hold";
  EXPECT_EQ(set.size(), base + 2);
  EXPECT_TRUE(set.contains(0x606D));
  EXPECT_FALSE(set.contains(0x1F600));
}

TEST(UiPaintGlyphSet, RangesAreMergedRunsEndingInZero) {
  GlyphSet set;
  set.add(0x4E00);
  set.add(0x4E01);
  set.add(0x4E03);
  // Pairs of first and last character, both included. 0x4E02 was not added, so 0x4E00 to 0x4E01 is
  // one run and 0x4E03 stands alone as a pair with itself. The first and last pairs come from the
  // starting set, and the final 0 ends the list.
  const std::vector<uint16_t> expected{0x20, 0xFF, 0x4E00, 0x4E01, 0x4E03, 0x4E03, 0xFFFD, 0xFFFD, 0};
  EXPECT_EQ(set.ranges(), expected);
}

}  // namespace
}  // namespace reef::paint
