/*
 * Keeps one bit per code point, so repeated requests are cheap to spot, and turns runs of set bits
 * into glyph ranges.
 */
#include "platform/ui/paint/glyph_set.hpp"

#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {

GlyphSet::GlyphSet() {
  for (char32_t c = 0x20; c <= 0xFF; ++c) add(c);
  add(kReplacementChar);
}

bool GlyphSet::add(char32_t c) {
  // bakeable() must come first: bitset::test throws for positions beyond kLast.
  if (!bakeable(c) || bits_.test(c)) return false;
  bits_.set(c);
  ++size_;
  return true;
}

int GlyphSet::add_text(std::string_view utf8) {
  int added = 0;
  for (size_t pos = 0; pos < utf8.size();) added += add(utf8_next(utf8, pos)) ? 1 : 0;
  return added;
}

std::vector<uint16_t> GlyphSet::ranges() const {
  std::vector<uint16_t> out;
  for (char32_t c = 0x20; c <= kLast; ++c) {
    if (!bits_.test(c)) continue;
    char32_t last = c;
    while (last < kLast && bits_.test(last + 1)) ++last;
    out.push_back(static_cast<uint16_t>(c));
    out.push_back(static_cast<uint16_t>(last));
    // Resumes after the run. Adding U+0100 and U+4E00 to a new set stretches the first pair to
    // 0x20, 0x100 and adds 0x4E00, 0x4E00.
    c = last;
  }
  out.push_back(0);
  return out;
}

}  // namespace reef::paint
