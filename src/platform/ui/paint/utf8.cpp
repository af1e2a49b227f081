/*
 * Decodes in three steps: the lead byte fixes the length, the continuation bytes fill in the
 * value, and a last range check refuses values that are well shaped but not allowed.
 */
#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {

char32_t utf8_next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length;
  char32_t cp;
  char32_t min;  // smallest value this length may encode; anything below is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    // Skipping one byte, not the whole length, keeps the byte that broke the sequence: C3 41 gives
    // U+FFFD, then "A".
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacementChar;
    }
    // Six bits per byte: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += length;
  return cp;
}

}  // namespace reef::paint
