#include "app/run_clock.hpp"

namespace reef::app {

namespace {

constexpr std::string_view kPattern = "0000-00-00T00:00:00";

int number_at(std::string_view text, size_t at, size_t n) {
  int value = 0;
  for (size_t i = at; i < at + n; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::optional<DateTime> parse_clock_start(std::string_view text) {
  if (text.size() != kPattern.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  return DateTime::from_parts(number_at(text, 0, 4), number_at(text, 5, 2), number_at(text, 8, 2),
                              number_at(text, 11, 2), number_at(text, 14, 2), number_at(text, 17, 2));
}

DateTime RunClock::now() const {
  return start_.add_seconds(game_time_ ? rt_.time().time : rt_.time().real_time);
}

}  // namespace reef::app
