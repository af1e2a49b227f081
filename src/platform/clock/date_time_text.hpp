#pragma once
// The invariant culture's general date-time text, "MM/dd/yyyy HH:mm:ss" on a 24-hour clock, such as
// "12/17/2026 16:05:09". This is how dates are kept in saved text values.
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/date_time.hpp"

namespace reef {

// "MM/dd/yyyy HH:mm:ss"; the fraction of a second is dropped, not rounded.
std::string format_general(DateTime when);
// Reads that form, also with 1-digit month, day, hour, minute or second ("1/2/2026 3:04:05"), or a
// date alone ("1/2/2026", midnight), between optional spaces. nullopt for any other text or for a
// date or time that does not exist (02/30/2026, 24:00:00). Never throws.
std::optional<DateTime> parse_general(std::string_view text);
// Reads text laid out exactly as `pattern`, in which each of the letters y, M, d, H, m and s stands
// for one digit of the year, month, day, hour, minute and second, and every other character stands
// for itself ("yyyy-MM-ddTHH:mm:ss"). nullopt for other text or a date or time that does not exist.
std::optional<DateTime> parse_fixed(std::string_view text, std::string_view pattern);

}  // namespace reef
