#pragma once
// A set of code points of the Basic Multilingual Plane: the characters texts asked for, and the
// glyph ranges Dear ImGui bakes from them.
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

namespace reef::paint {

class GlyphSet {
 public:
  // Starts with Basic Latin, Latin-1 and the replacement mark, which every atlas bakes.
  GlyphSet();

  // Adds a code point; false when it was there already or is not bakeable.
  bool add(char32_t c);
  // Adds every code point of the UTF-8 text; returns how many were new.
  int add_text(std::string_view utf8);
  bool contains(char32_t c) const { return c <= kLast && bits_.test(c); }
  int size() const { return size_; }

  // Inclusive [first, last] pairs of runs, ending with 0, as ImFontAtlas reads glyph ranges.
  std::vector<uint16_t> ranges() const;

  static constexpr char32_t kLast = 0xFFFF;
  // Control characters have no glyph; ImGui's 16-bit characters stop at U+FFFF.
  static constexpr bool bakeable(char32_t c) { return c >= 0x20 && c <= kLast; }

 private:
  std::bitset<kLast + 1> bits_;
  int size_ = 0;
};

}  // namespace reef::paint
