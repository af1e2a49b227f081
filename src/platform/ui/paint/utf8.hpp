#pragma once
// UTF-8 decoding for text that comes from scene files: malformed bytes never stop a text.
#include <cstddef>
#include <string_view>

namespace reef::paint {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it. A malformed, overlong or truncated
// sequence, a surrogate or a value above U+10FFFF gives U+FFFD and moves pos by one byte.
// Requires pos < text.size().
char32_t utf8_next(std::string_view text, size_t& pos);

}  // namespace reef::paint
