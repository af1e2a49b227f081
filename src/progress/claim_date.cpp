#include "progress/claim_date.hpp"

#include "platform/clock/date_time_text.hpp"

namespace reef::game {

namespace {

constexpr std::string_view kPattern = "00/00/0000 00:00:00";

// The digits text[at .. at + n) as a number.
int number_at(std::string_view text, size_t at, size_t n) {
  int value = 0;
  for (size_t i = at; i < at + n; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string format_claim_date(DateTime when) { return format_general(when); }

std::optional<DateTime> parse_claim_date(std::string_view text) {
  if (text.size() != kPattern.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  return DateTime::from_parts(number_at(text, 6, 4), number_at(text, 0, 2), number_at(text, 3, 2),
                              number_at(text, 11, 2), number_at(text, 14, 2), number_at(text, 17, 2));
}

}  // namespace reef::game
