/*
 * Writes a DateTime as fixed-width text and reads such text back. parse_general eats its view from
 * the front through take_number and take_char, which leave the view untouched when they fail,
 * while parse_fixed walks text and pattern in step. Both only check the layout and hand the
 * numbers to DateTime::from_parts, whose answer they return as it is.
 */
#include "platform/clock/date_time_text.hpp"

#include <cstdio>

namespace reef {

namespace {

// Reads `min_digits`..`max_digits` decimal digits at the front of `text`, consuming them.
std::optional<int> take_number(std::string_view& text, std::size_t min_digits, std::size_t max_digits) {
  std::size_t count = 0;
  int value = 0;
  // Stopping at max_digits leaves the rest of a longer run in `text`, where the caller's next
  // separator check fails: "123/" read as a month takes 12 and then meets 3 instead of the slash.
  while (count < text.size() && count < max_digits && text[count] >= '0' && text[count] <= '9')
    value = value * 10 + (text[count++] - '0');
  if (count < min_digits) return std::nullopt;
  text.remove_prefix(count);
  return value;
}

bool take_char(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

std::string_view trim_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string format_general(DateTime when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", when.month(), when.day(), when.year(),
                when.hour(), when.minute(), when.second());
  return text;
}

std::optional<DateTime> parse_general(std::string_view text) {
  text = trim_spaces(text);
  auto month = take_number(text, 1, 2);
  if (!month || !take_char(text, '/')) return std::nullopt;
  auto day = take_number(text, 1, 2);
  if (!day || !take_char(text, '/')) return std::nullopt;
  auto year = take_number(text, 4, 4);
  if (!year) return std::nullopt;
  // Trailing spaces are already trimmed, so nothing left here means a date alone.
  if (text.empty()) return DateTime::from_parts(*year, *month, *day);

  if (!take_char(text, ' ')) return std::nullopt;
  while (take_char(text, ' ')) {
  }
  auto hour = take_number(text, 1, 2);
  if (!hour || !take_char(text, ':')) return std::nullopt;
  auto minute = take_number(text, 1, 2);
  if (!minute || !take_char(text, ':')) return std::nullopt;
  auto second = take_number(text, 1, 2);
  if (!second || !text.empty()) return std::nullopt;
  return DateTime::from_parts(*year, *month, *day, *hour, *minute, *second);
}

std::optional<DateTime> parse_fixed(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return std::nullopt;
  constexpr std::string_view kFields = "yMdHms";
  // Indexed by position in kFields. Each digit shifts its field by ten, so "yyyy" over "2026"
  // builds 2, 20, 202, 2026; a field absent from the pattern stays 0.
  int parts[6] = {};
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t field = kFields.find(pattern[i]);
    if (field == std::string_view::npos) {
      if (text[i] != pattern[i]) return std::nullopt;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    parts[field] = parts[field] * 10 + (text[i] - '0');
  }
  return DateTime::from_parts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

}  // namespace reef
