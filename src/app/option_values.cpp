/*
 * Turns flag text into numbers without exceptions. Each reader checks the first character, lets
 * from_chars convert, and then requires that it stopped exactly at the end of the text, so "12a"
 * is refused and not read as 12.
 */
#include "app/option_values.hpp"

#include <charconv>
#include <cmath>

namespace reef::app {

std::optional<uint64_t> parse_whole(std::string_view text, uint64_t min, uint64_t max) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign, no space
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> parse_positive(std::string_view text, double max) {
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
    return std::nullopt;
  double value = 0;
  // Fixed and scientific forms only: no "nan", "inf" or hexadecimal.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0 || value > max) return std::nullopt;
  return value;
}

// Splits at the first 'x' and gives both halves to parse_whole: "1280x720" gives 1280 and 720,
// while "1280x720x2" fails because "720x2" is not all digits. The casts cannot overflow, since max
// is itself an int.
std::optional<std::pair<int, int>> parse_resolution(std::string_view text, int min, int max) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parse_whole(text.substr(0, x), min, max);
  auto h = parse_whole(text.substr(x + 1), min, max);
  if (!w || !h) return std::nullopt;
  return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace reef::app
